/*
 * Sets up a playable main window for the game benchmarks. It makes a temporary program folder that
 * holds the shipped hit map, and points the registry into that folder through CALVENOR_REGISTRE.
 * Its hooks answer yes/no messages with Oui and all other messages with OK, and keep sounds
 * silent. They fill NouvellePartie with the player Banc at the easy level and accept every other
 * dialog. After the texts and points are loaded and the window is shown, the constructor scans
 * both layers for one point per object. cliquer turns such a point into a mouse press and release
 * on the first map picture.
 */
#pragma once
// A program folder with the shipped hit map, a main window on it, every dialog and message
// answered at once, and a point of each object: the table the game benchmarks play on.
#include "data/CarteDesPoints.h"
#include "data/Textes.h"
#include "mainwindow/EcranPrincipal.h"
#include "mainwindow/NouvellePartie.h"
#include "platform/Ecran.h"
#include "platform/Horloge.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Son.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <array>
#include <memory>

struct Table {
    // Declared first, so it is built before the window and destroyed last, which keeps the folder
    // on disk until the window is gone.
    QTemporaryDir dossier;
    std::unique_ptr<Etat> e = std::make_unique<Etat>();
    std::unique_ptr<EcranPrincipal> f;
    // points[couche + 1][n] is the first point of object n in that layer, found scanning rows and
    // then columns. points[0] and each index 0 stay null, since object 0 is skipped.
    std::array<std::array<QPoint, 84>, 3> points{};

    Table()
    {
        qputenv("CALVENOR_REGISTRE", QDir(dossier.path()).filePath(QStringLiteral("registre")).toUtf8());
        InstallerRépondeurMessages([](const MessageAffiché& m) {
            return m.boutons == BoutonsMessage::OuiNon ? RéponseMessage::Oui : RéponseMessage::OK;
        });
        InstallerEcouteSons([](const QString&) {});
        InstallerPiloteModal([](QDialog& d) {
            if (auto* np = dynamic_cast<NouvellePartie*>(&d)) {
                np->BoîteNomJoueur->setText(QStringLiteral("Banc"));
                np->NiveauFacile->setChecked(true);
                np->BoutonSortie->click();
            } else {
                d.accept();
            }
        });
        FixerEcran([] { return InfosEcran{1280, 1024, 32, QRect(0, 0, 1280, 994)}; });
        QFile::copy(QStringLiteral(VALDORINE_SOURCE_DIR "/resources/torvane.pts"),
                    QDir(dossier.path()).filePath(QStringLiteral("torvane.pts")));
        e->CheminProgramme = dossier.path();
        e->RépertoireSauvegarde = dossier.path() + QLatin1Char('/');
        e->RépertoireInformation = dossier.path() + QLatin1Char('/');
        e->NomFichierParam = QDir(dossier.path()).filePath(QStringLiteral("TORVANE.SCL"));
        ChargerTextes(*e);
        ChargerPoints(*e);
        f = std::make_unique<EcranPrincipal>(*e);
        f->show();
        for (int couche = 0; couche <= 1; ++couche)
            for (int y = 0; y < 1029; ++y)
                for (int x = 0; x < 1141; ++x)
                    if (const int n = ObjetSousPoint(*e, couche, x, y); n > 0 && points[couche + 1][n].isNull())
                        points[couche + 1][n] = QPoint(x, y);
    }

    ~Table()
    {
        // The window goes before the hooks are reset, so anything its destruction shows or asks is
        // still answered.
        f.reset();
        InstallerRépondeurMessages({});
        InstallerEcouteSons({});
        InstallerPiloteModal({});
        FixerEcran({});
    }

    void nouvellePartie() { f->FichierNouveau->trigger(); }

    // The mouse pressed and released on the map picture at a map point.
    void cliquer(QPoint carte)
    {
        const QPoint local(carte.x(), carte.y());
        QWidget* image = f->ImageRégion[0];
        QMouseEvent appui(QEvent::MouseButtonPress, local, image->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // The release reports no button held, as after a real click. sendEvent delivers both
        // events at once, so the click has been handled when cliquer returns.
        QMouseEvent relâche(QEvent::MouseButtonRelease, local, image->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(image, &appui);
        QApplication::sendEvent(image, &relâche);
    }
};
