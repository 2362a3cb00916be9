#include "platform/Aide.h"

#include "platform/Polices.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariant>

namespace {
const char* const propriétéSujet = "sujetAide";

QString& fichierAide()
{
    static QString f;
    return f;
}

std::function<void(const QString&, int)>& écouteAide()
{
    static std::function<void(const QString&, int)> e;
    return e;
}

// The document view; the help window is its window, with a close button under it.
QPointer<QTextBrowser>& fenêtre()
{
    static QPointer<QTextBrowser> f;
    return f;
}

QWidget* cadre() { return fenêtre() ? fenêtre()->window() : nullptr; }

// F1 anywhere in the application opens the help at the topic of what has the focus; in the
// help window itself it leaves the reader where they are.
class FiltreF1 : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_F1
            && objet->isWidgetType()) {
            if (!fenêtre() || static_cast<QWidget*>(objet)->window() != cadre())
                OuvrirAide(SujetAideCourant());
            return true;
        }
        return QObject::eventFilter(objet, ev);
    }
};

void rattacher(QWidget* parent);

// A modal window blocks every window that does not belong to it and stays above them: the help
// opened from a dialog belongs to that dialog while it is up, and goes back to the next modal
// window, or to none, when it closes, staying open for the reader.
class GardienModal : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* ev) override
    {
        if (ev->type() == QEvent::Hide && fenêtre() && cadre()->parentWidget() == objet) {
            QWidget* suivant = nullptr;
            for (QWidget* w = static_cast<QWidget*>(objet)->parentWidget(); w && !suivant; w = w->parentWidget()) {
                if (w->isWindow() && w->isModal() && w->isVisible())
                    suivant = w;
            }
            rattacher(suivant);
        }
        return QObject::eventFilter(objet, ev);
    }
};

GardienModal* gardien()
{
    static QPointer<GardienModal> g;
    if (!g)
        g = new GardienModal(qApp);
    return g;
}

void rattacher(QWidget* parent)
{
    QWidget* f = cadre();
    if (!f || f->parentWidget() == parent)
        return;
    const QRect place = f->geometry();
    const bool visible = f->isVisible();
    if (QWidget* ancien = f->parentWidget())
        ancien->removeEventFilter(gardien());
    f->setParent(parent, Qt::Window);
    f->setGeometry(place);
    if (parent)
        parent->installEventFilter(gardien());
    if (visible)
        f->show();
}
}

void FixerFichierAide(const QString& chemin) { fichierAide() = chemin; }
QString FichierAide() { return fichierAide(); }

QString DocumentAide(const QString& chemin)
{
    const QFileInfo info(chemin);
    return info.dir().filePath(info.completeBaseName().toLower() + QStringLiteral(".html"));
}

void FixerSujetAide(QObject* objet, int sujet)
{
    if (objet)
        objet->setProperty(propriétéSujet, sujet);
}

int SujetAide(const QObject* objet) { return objet ? objet->property(propriétéSujet).toInt() : 0; }

int SujetAideCourant()
{
    // An open menu: the highlighted item, else the window the menu belongs to.
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        if (int s = SujetAide(menu->activeAction()))
            return s;
        QWidget* w = menu->parentWidget();
        while (w && qobject_cast<QMenu*>(w))
            w = w->parentWidget();
        return w ? SujetAide(w->window()) : 0;
    }
    if (QWidget* focus = QApplication::focusWidget()) {
        if (int s = SujetAide(focus))
            return s;
        return SujetAide(focus->window());
    }
    return SujetAide(QApplication::activeWindow());
}

void InstallerAide()
{
    static bool installé = false;
    if (installé || !qApp)
        return;
    qApp->installEventFilter(new FiltreF1(qApp));
    installé = true;
}

void AppuyerF1()
{
    InstallerAide();
    QWidget* cible = QApplication::activePopupWidget();
    if (!cible)
        cible = QApplication::focusWidget();
    if (!cible)
        cible = QApplication::activeWindow();
    if (!cible) {
        // No window has the focus yet (e.g. offscreen): the key goes nowhere, the help opens anyway.
        OuvrirAide(SujetAideCourant());
        return;
    }
    QKeyEvent appui(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(cible, &appui);
    QKeyEvent relâche(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(cible, &relâche);
}

QTextBrowser* FenêtreAide()
{
    if (!fenêtre()) {
        auto* f = new QWidget(nullptr, Qt::Window);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->setAttribute(Qt::WA_QuitOnClose, false);   // the help never holds the program open
        auto* vue = new QTextBrowser(f);
        vue->setOpenExternalLinks(true);
        vue->setFont(Police(QStringLiteral("MS Sans Serif"), 10));
        // It can be closed without a window manager: a button, and Escape.
        auto* fermer = new QPushButton(QStringLiteral("Fermer"), f);
        fermer->setAutoDefault(false);
        QObject::connect(fermer, &QPushButton::clicked, f, &QWidget::close);
        auto* échap = new QAction(f);
        échap->setShortcut(QKeySequence(Qt::Key_Escape));
        échap->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(échap, &QAction::triggered, f, &QWidget::close);
        f->addAction(échap);
        auto* disposition = new QVBoxLayout(f);
        disposition->setContentsMargins(6, 6, 6, 6);
        disposition->addWidget(vue);
        auto* bas = new QHBoxLayout;
        bas->addStretch();
        bas->addWidget(fermer);
        disposition->addLayout(bas);
        f->resize(640, 560);
        // Centred on the screen's work area the first time it opens.
        if (QScreen* écran = QGuiApplication::primaryScreen()) {
            const QRect zone = écran->availableGeometry();
            f->resize(std::min(640, zone.width()), std::min(560, zone.height()));
            f->move(zone.center() - QPoint(f->width() / 2, f->height() / 2));
        }
        fenêtre() = vue;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, f, &QObject::deleteLater);
    }
    return fenêtre();
}

void OuvrirAide(int sujet)
{
    const QString document = DocumentAide(fichierAide());
    if (écouteAide()) {
        écouteAide()(document, sujet);
        return;
    }
    QTextBrowser* f = FenêtreAide();
    rattacher(QApplication::activeModalWidget());
    if (!QFileInfo::exists(document)) {
        f->setHtml(QStringLiteral("<p>Le fichier d'aide <b>%1</b> est introuvable.</p>").arg(document.toHtmlEscaped()));
    } else {
        QUrl url = QUrl::fromLocalFile(document);
        f->setSource(url);
        cadre()->setWindowTitle(f->documentTitle());
        if (sujet > 0)
            f->scrollToAnchor(QString::number(sujet));
        else
            f->verticalScrollBar()->setValue(0);
    }
    QWidget* c = cadre();
    c->show();
    c->raise();
    c->activateWindow();
}

void FermerAide()
{
    if (fenêtre())
        cadre()->close();
}

void InstallerEcouteAide(std::function<void(const QString&, int)> e) { écouteAide() = std::move(e); }
