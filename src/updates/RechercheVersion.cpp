#include "updates/RechercheVersion.h"

#include "platform/ClientHttp.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Sablier.h"
#include "updates/Logiciels.h"
#include "updates/PageVersions.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString TitreRecherche = QStringLiteral("Recherche de la dernière version");

const QString RaisonPasHtml = QStringLiteral("le serveur n'a pas renvoyé une page web.");

// Why the page could not be read, in a few words.
QString Raison(const RéponseHttp& r)
{
    switch (r.issue) {
    case IssueHttp::AdresseInvalide:
        return QStringLiteral("son adresse n'est pas une adresse Internet valide (http ou https).");
    case IssueHttp::HôteIntrouvable:
        return QStringLiteral("le serveur est introuvable. Vérifiez votre connexion à Internet.");
    case IssueHttp::ConnexionRefusée: return QStringLiteral("le serveur a refusé la connexion.");
    case IssueHttp::DélaiDépassé: return QStringLiteral("le serveur n'a pas répondu à temps.");
    case IssueHttp::Annulée: return QStringLiteral("la recherche a été annulée.");
    case IssueHttp::StatutHttp:
        if (r.statut == 404 || r.statut == 410)
            return QStringLiteral("elle n'existe pas sur le serveur (erreur %1).").arg(r.statut);
        return QStringLiteral("le serveur a répondu par l'erreur %1.").arg(r.statut);
    case IssueHttp::Redirections:
        return QStringLiteral("le serveur renvoie vers trop d'autres adresses, ou vers une adresse non sécurisée.");
    case IssueHttp::ConnexionSécurisée:
        return QStringLiteral("la connexion sécurisée avec le serveur n'a pas pu être établie.");
    case IssueHttp::Réseau: return QStringLiteral("la connexion avec le serveur a été interrompue.");
    case IssueHttp::CodageInconnu: return RaisonPasHtml;
    case IssueHttp::Réussie: break;
    }
    return {};
}

void SignalerEchec(const Etat& e, const QString& raison, const QString& adresse, QWidget* parent)
{
    const QString texte = QStringLiteral("La page des versions n'a pas pu être lue : ") + raison + e.SautLigne
        + e.SautLigne + QStringLiteral("Adresse : ") + adresse + e.SautLigne
        + QStringLiteral("La liste des jeux de la collection n'a pas été modifiée.");
    Message(texte, IcôneMessage::Information, BoutonsMessage::OK, TitreRecherche, parent);
}

// The busy pointer for the life of the fetch; Annuler can still be clicked under it.
struct PointeurOccupé {
    PointeurOccupé() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~PointeurOccupé() { QApplication::restoreOverrideCursor(); }
    PointeurOccupé(const PointeurOccupé&) = delete;
    PointeurOccupé& operator=(const PointeurOccupé&) = delete;
};

// Reads the page under the progress window; the window closes itself when the fetch ends, and
// Annuler, Escape or closing it ends the fetch at once.
RéponseHttp LirePage(const QUrl& adresse, const QString& adresseMontrée, int délaiMs, QWidget* parent)
{
    ClientHttp client;
    QDialog fenêtre(parent);
    fenêtre.setObjectName(QString::fromLatin1(NomFenêtreRechercheVersion));
    fenêtre.setWindowTitle(TitreRecherche);
    // A small fixed window: a title and a close box, nothing to shrink or enlarge.
    fenêtre.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* invite = new QLabel(QStringLiteral("Lecture de la page des versions de la collection :"), &fenêtre);
    auto* lienPage = new QLabel(adresseMontrée, &fenêtre);
    lienPage->setObjectName(QStringLiteral("adresse"));
    lienPage->setTextFormat(Qt::PlainText);
    lienPage->setWordWrap(true);
    lienPage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* barre = new QProgressBar(&fenêtre);
    barre->setRange(0, 0);   // no size is known beforehand: the bar only shows that it works
    barre->setTextVisible(false);
    auto* annuler = new QPushButton(QStringLiteral("Annuler"), &fenêtre);
    annuler->setDefault(true);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(annuler);
    auto* colonne = new QVBoxLayout(&fenêtre);
    colonne->addWidget(invite);
    colonne->addWidget(lienPage);
    colonne->addWidget(barre);
    colonne->addLayout(boutons);
    fenêtre.setFixedWidth(420);
    fenêtre.setFixedHeight(fenêtre.sizeHint().height());

    QObject::connect(annuler, &QPushButton::clicked, &fenêtre, &QDialog::reject);
    QObject::connect(&fenêtre, &QDialog::rejected, &client, &ClientHttp::Annuler);
    QObject::connect(&client, &ClientHttp::fini, &fenêtre, [&fenêtre] {
        if (fenêtre.isVisible())
            fenêtre.accept();
    });
    // Started from the window's own event loop, so that the end can never come before it runs.
    QTimer::singleShot(0, &client, [&client, adresse, délaiMs] {
        client.Lancer(adresse, délaiMs, DélaiTotalPageVersionsMs(délaiMs));
    });

    {
        PointeurOccupé occupé;
        ExécuterModal(fenêtre);
    }
    client.Annuler();   // a window closed some other way while the fetch still ran
    return client.Réponse();
}

}   // namespace

void RechercherMisesAJour(Etat& e, QWidget* parent)
{
    const QString texteAdresse = AdressePageVersions();
    const QUrl adresse(texteAdresse, QUrl::StrictMode);
    const QString adresseMontrée = AdresseMontrée(texteAdresse);
    if (!ClientHttp::AdresseAcceptée(adresse)) {
        RéponseHttp refus;
        refus.issue = IssueHttp::AdresseInvalide;
        SignalerEchec(e, Raison(refus), adresseMontrée, parent);
        return;
    }

    const RéponseHttp réponse = LirePage(adresse, adresseMontrée, DélaiPageVersionsMs(), parent);
    if (réponse.issue != IssueHttp::Réussie) {
        SignalerEchec(e, Raison(réponse), adresseMontrée, parent);
        return;
    }
    if (!EstPageHtml(réponse.typeContenu, réponse.corps)) {
        SignalerEchec(e, RaisonPasHtml, adresseMontrée, parent);
        return;
    }

    {
        // A page of many entries means as many registry writes.
        Sablier sablier;
        IntégrerPageVersions(e, DécoderPageWeb(réponse.corps, réponse.typeContenu));
    }
    AfficherMisesAJour(e);
}
