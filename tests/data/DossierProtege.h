#pragma once
// Makes a folder unwritable for the length of a test, also for root (who ignores permission
// bits): chmod, then the immutable attribute when the file system offers it. `actif()` is false
// when the folder stays writable; the caller then skips.
#include <QDir>
#include <QFile>
#include <QProcess>

class DossierProtégé {
public:
    explicit DossierProtégé(QString dossier) : dossier_(std::move(dossier))
    {
        QFile::setPermissions(
            dossier_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        if (inscriptible()) {
            immuable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dossier_}) == 0;
        }
        actif_ = !inscriptible();
    }
    ~DossierProtégé()
    {
        if (immuable_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dossier_});
        QFile::setPermissions(dossier_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool actif() const { return actif_; }

private:
    bool inscriptible() const
    {
        QFile essai(QDir(dossier_).filePath(QStringLiteral(".essai-ecriture")));
        if (!essai.open(QIODevice::WriteOnly))
            return false;
        essai.close();
        essai.remove();
        return true;
    }
    QString dossier_;
    bool immuable_ = false;
    bool actif_ = false;
};
