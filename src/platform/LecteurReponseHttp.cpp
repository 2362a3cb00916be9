#include "platform/LecteurReponseHttp.h"

#include <QList>

namespace {

// A decimal number of digits only, as Content-Length must be; -1 when it is not one.
qint64 NombreDécimal(QByteArrayView texte)
{
    if (texte.isEmpty() || texte.size() > 18)
        return -1;
    qint64 n = 0;
    for (const char c : texte) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

int ChiffreHexadécimal(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

}   // namespace

LecteurRéponseHttp::État LecteurRéponseHttp::Recevoir(QByteArrayView octets)
{
    if (état_ != État::Entêtes && état_ != État::Corps)
        return état_;
    attente_.append(octets);
    return avancer();
}

LecteurRéponseHttp::État LecteurRéponseHttp::LireCorps()
{
    if (état_ != État::EntêtesReçus)
        return état_;
    état_ = État::Corps;
    if (statut_ == 204 || statut_ == 304) {
        état_ = État::Fini;
        return état_;
    }
    // Chunks when they are the last transfer coding; any other runs to the end of the connection
    // and is undone after the content codings, as it was applied after them.
    QList<QByteArray> transferts = transfert_.split(',');
    const bool morceaux = !transfert_.isEmpty() && transferts.constLast().trimmed().toLower() == "chunked";
    if (morceaux)
        transferts.removeLast();
    décodeur_ = DécodeurContenuHttp(transfert_.isEmpty() ? codage_ : codage_ + ',' + transferts.join(','));
    if (!décodeur_.Connu()) {
        état_ = État::CodageInconnu;
        attente_.clear();
        return état_;
    }
    if (!transfert_.isEmpty()) {
        étape_ = morceaux ? Étape::TailleMorceau : Étape::JusquÀLaFin;
    } else if (!longueur_.isEmpty()) {
        // Repeated, the length must say the same each time.
        qint64 n = -1;
        for (const QByteArray& valeur : longueur_.split(',')) {
            const qint64 lue = NombreDécimal(valeur.trimmed());
            if (lue < 0 || (n >= 0 && lue != n)) {
                état_ = État::Invalide;
                break;
            }
            n = lue;
        }
        reste_ = n;
        étape_ = Étape::Longueur;
        if (état_ == État::Corps && n == 0)
            finirCorps();
    } else {
        étape_ = Étape::JusquÀLaFin;
    }
    return avancer();
}

LecteurRéponseHttp::État LecteurRéponseHttp::FinDeConnexion()
{
    if (état_ == État::Corps && étape_ == Étape::JusquÀLaFin)
        finirCorps();
    else if (état_ == État::Entêtes || état_ == État::Corps)
        état_ = État::Invalide;
    attente_.clear();
    return état_;
}

LecteurRéponseHttp::État LecteurRéponseHttp::avancer()
{
    qsizetype lus = 0;
    bool enAttente = false;
    while ((état_ == État::Entêtes || état_ == État::Corps) && !enAttente && lus < attente_.size()) {
        const QByteArrayView reste = QByteArrayView(attente_).sliced(lus);
        switch (étape_) {
        case Étape::Statut:
        case Étape::Entêtes:
        case Étape::Annexes:
        case Étape::TailleMorceau:
        case Étape::FinMorceau: {
            const bool entête = étape_ == Étape::Statut || étape_ == Étape::Entêtes || étape_ == Étape::Annexes;
            const qsizetype fin = reste.indexOf('\n');
            const qsizetype taille = fin < 0 ? reste.size() : fin + 1;
            // A partial line counts as well: a line without end is refused as soon as it passes.
            if (entête ? octetsEntêtes_ + taille > EntêtesMaxHttp : taille > LigneMorceauMaxHttp) {
                état_ = État::Invalide;
                break;
            }
            if (fin < 0) {
                enAttente = true;
                break;
            }
            if (entête)
                octetsEntêtes_ += taille;
            lus += taille;
            QByteArrayView ligne = reste.first(fin);
            if (ligne.endsWith('\r'))
                ligne.chop(1);
            bool reçue = true;
            if (ligne.contains('\r')) {
                // A CR alone may be read as a line end by one reader and not by another.
                reçue = false;
            } else if (entête) {
                reçue = ligneDEntête(ligne);
            } else if (étape_ == Étape::TailleMorceau) {
                reçue = tailleMorceau(ligne);
            } else {
                reçue = ligne.isEmpty();   // the line end after a chunk's data
                étape_ = Étape::TailleMorceau;
            }
            if (!reçue)
                état_ = État::Invalide;
            break;
        }
        case Étape::Longueur:
        case Étape::Morceau: {
            const qsizetype n = static_cast<qsizetype>(qMin<qint64>(reste_, reste.size()));
            garder(reste.first(n));
            lus += n;
            reste_ -= n;
            if (état_ == État::Corps && reste_ == 0) {
                if (étape_ == Étape::Longueur)
                    finirCorps();
                else
                    étape_ = Étape::FinMorceau;
            }
            break;
        }
        case Étape::JusquÀLaFin:
            garder(reste);
            lus += reste.size();
            break;
        }
    }
    if (état_ == État::Entêtes || état_ == État::Corps || état_ == État::EntêtesReçus)
        attente_.remove(0, lus);
    else
        attente_.clear();
    return état_;
}

bool LecteurRéponseHttp::ligneDEntête(QByteArrayView ligne)
{
    if (étape_ == Étape::Statut) {
        // "HTTP/1.1 200 OK": a version, a space, three digits, then the end or a space.
        if (ligne.size() < 12 || !ligne.startsWith("HTTP/") || !EstChiffre(ligne[5]) || ligne[6] != '.'
            || !EstChiffre(ligne[7]) || ligne[8] != ' ' || !EstChiffre(ligne[9]) || !EstChiffre(ligne[10])
            || !EstChiffre(ligne[11]) || (ligne.size() > 12 && ligne[12] != ' '))
            return false;
        statut_ = (ligne[9] - '0') * 100 + (ligne[10] - '0') * 10 + (ligne[11] - '0');
        http10_ = ligne[5] == '0' || (ligne[5] == '1' && ligne[7] == '0');
        étape_ = Étape::Entêtes;
        return true;
    }
    if (ligne.isEmpty()) {
        if (étape_ == Étape::Annexes) {
            finirCorps();
            return true;
        }
        return finDesEntêtes();
    }
    if (ligne[0] == ' ' || ligne[0] == '\t') {
        // A folded line goes on with the header before it.
        if (QByteArray* c = champ(dernier_); c && étape_ == Étape::Entêtes)
            *c += ' ' + ligne.trimmed().toByteArray();
        return true;
    }
    const qsizetype deuxPoints = ligne.indexOf(':');
    dernier_ = Champ::Aucun;
    if (deuxPoints <= 0)
        return true;   // not a header: passed over
    // "Content-Length : 5" is refused: readers that trim the name and readers that do not would
    // frame the body differently.
    if (ligne[deuxPoints - 1] == ' ' || ligne[deuxPoints - 1] == '\t')
        return false;
    if (étape_ == Étape::Annexes)
        return true;   // no trailer is used
    const QByteArray nom = ligne.first(deuxPoints).trimmed().toByteArray().toLower();
    const QByteArray valeur = ligne.sliced(deuxPoints + 1).trimmed().toByteArray();
    if (nom == "content-type")
        dernier_ = Champ::Type;
    else if (nom == "location")
        dernier_ = Champ::Emplacement;
    else if (nom == "transfer-encoding")
        dernier_ = Champ::Transfert;
    else if (nom == "content-length")
        dernier_ = Champ::Longueur;
    else if (nom == "content-encoding")
        dernier_ = Champ::Codage;
    QByteArray* c = champ(dernier_);
    if (!c)
        return true;
    if (dernier_ == Champ::Type || dernier_ == Champ::Emplacement) {
        // The first one given counts.
        if (c->isEmpty())
            *c = valeur;
        else
            dernier_ = Champ::Aucun;
    } else {
        // Repeated, these make one list.
        if (!c->isEmpty())
            *c += ',';
        *c += valeur;
    }
    return true;
}

bool LecteurRéponseHttp::finDesEntêtes()
{
    // An HTTP/1.0 answer cannot be chunked: its framing is not to be trusted.
    if (http10_ && !transfert_.isEmpty())
        return false;
    if (statut_ >= 100 && statut_ <= 199) {
        if (statut_ == 101)
            return false;   // no other protocol was asked for
        // An interim answer: the final one follows, within the same bound.
        statut_ = 0;
        typeContenu_.clear();
        emplacement_.clear();
        transfert_.clear();
        longueur_.clear();
        codage_.clear();
        dernier_ = Champ::Aucun;
        étape_ = Étape::Statut;
        return true;
    }
    état_ = État::EntêtesReçus;
    return true;
}

bool LecteurRéponseHttp::tailleMorceau(QByteArrayView ligne)
{
    const qsizetype extension = ligne.indexOf(';');
    const QByteArrayView chiffres = (extension < 0 ? ligne : ligne.first(extension)).trimmed();
    // Fifteen hexadecimal digits at most: the size never overflows.
    if (chiffres.isEmpty() || chiffres.size() > 15)
        return false;
    qint64 n = 0;
    for (const char c : chiffres) {
        const int v = ChiffreHexadécimal(c);
        if (v < 0)
            return false;
        n = n * 16 + v;
    }
    reste_ = n;
    étape_ = n == 0 ? Étape::Annexes : Étape::Morceau;
    return true;
}

void LecteurRéponseHttp::garder(QByteArrayView octets)
{
    // The cap is on the decoded page: a bomb stops there as a long page does.
    const auto issue = décodeur_.Décoder(octets, [this](QByteArrayView page) { return ajouter(page); });
    if (issue == DécodeurContenuHttp::Issue::Corrompu)
        état_ = État::Invalide;
}

bool LecteurRéponseHttp::ajouter(QByteArrayView page)
{
    const qint64 place = TailleMaxPageWeb - corps_.size();
    if (page.size() > place) {
        corps_.append(page.first(static_cast<qsizetype>(place)));
        état_ = État::Tronqué;
        return false;
    }
    corps_.append(page);
    return true;
}

void LecteurRéponseHttp::finirCorps()
{
    // A compressed stream that stops before its end is a page cut short.
    état_ = décodeur_.Fini() ? État::Fini : État::Invalide;
}

QByteArray* LecteurRéponseHttp::champ(Champ c)
{
    switch (c) {
    case Champ::Type: return &typeContenu_;
    case Champ::Emplacement: return &emplacement_;
    case Champ::Transfert: return &transfert_;
    case Champ::Longueur: return &longueur_;
    case Champ::Codage: return &codage_;
    case Champ::Aucun: break;
    }
    return nullptr;
}
