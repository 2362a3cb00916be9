#pragma once
// An HTTP/1.x answer read as it arrives, in pieces of any size, without any network: the status
// line and the headers, then the body by Content-Length, by chunks or up to the end of the
// connection, its content codings undone. What a server may make it hold is bounded: the headers
// (interim answers and trailers included) by EntêtesMaxHttp, the page kept, once decoded, by
// TailleMaxPageWeb, a chunk-size line by LigneMorceauMaxHttp. Past a bound it stops: the
// connection is then to be closed. Framing that a client must not trust is refused: a blank
// before a field's colon, a CR alone in a line, Transfer-Encoding in an HTTP/1.0 answer.
#include "platform/DecodeurContenuHttp.h"

#include <QByteArray>
#include <QByteArrayView>

constexpr qint64 TailleMaxPageWeb = 1024 * 1024;
// Real sites send a few KiB of headers; past this the answer is refused.
constexpr qint64 EntêtesMaxHttp = 64 * 1024;
constexpr qint64 LigneMorceauMaxHttp = 4096;

class LecteurRéponseHttp {
public:
    enum class État {
        Entêtes,         // the final answer's headers are still to come
        EntêtesReçus,    // they came: the caller decides whether the body is wanted (LireCorps)
        Corps,           // the body is still to come
        Fini,            // the whole body came, within TailleMaxPageWeb
        Tronqué,         // the page went on past TailleMaxPageWeb; its first bytes are kept
        Invalide,        // not an HTTP answer, a bound passed, or a body that broke off or is corrupt
        CodageInconnu,   // the page comes in a content coding that is not read
    };

    // The bytes that came; returns the state reached. Nothing is read past EntêtesReçus until
    // LireCorps, nor after an end.
    État Recevoir(QByteArrayView octets);
    // After EntêtesReçus: the body, with what already came after the headers.
    État LireCorps();
    // The server closed the connection: the end of a body that runs to it, otherwise a break.
    État FinDeConnexion();

    État Où() const { return état_; }
    int Statut() const { return statut_; }   // 0 until the final answer's status line
    const QByteArray& TypeContenu() const { return typeContenu_; }
    const QByteArray& Emplacement() const { return emplacement_; }   // Location
    // The page, decoded.
    const QByteArray& Corps() const { return corps_; }

private:
    enum class Étape { Statut, Entêtes, Longueur, JusquÀLaFin, TailleMorceau, Morceau, FinMorceau, Annexes };
    enum class Champ { Aucun, Type, Emplacement, Transfert, Longueur, Codage };

    État avancer();
    bool ligneDEntête(QByteArrayView ligne);   // false when the answer is refused
    bool finDesEntêtes();
    bool tailleMorceau(QByteArrayView ligne);
    void garder(QByteArrayView octets);
    bool ajouter(QByteArrayView page);   // false once the page passed the cap
    void finirCorps();
    QByteArray* champ(Champ c);

    État état_ = État::Entêtes;
    Étape étape_ = Étape::Statut;
    QByteArray attente_;   // received, not yet read: a partial line, or what followed the headers
    qint64 octetsEntêtes_ = 0;
    int statut_ = 0;
    bool http10_ = false;   // the answer's version is below 1.1
    QByteArray typeContenu_;
    QByteArray emplacement_;
    QByteArray transfert_;                             // Transfer-Encoding, every value
    QByteArray longueur_;                              // Content-Length, every value
    QByteArray codage_;                                // Content-Encoding, every value
    Champ dernier_ = Champ::Aucun;                     // the header kept that a folded line goes on with
    qint64 reste_ = 0;                                 // of the body or of the current chunk
    DécodeurContenuHttp décodeur_{QByteArrayView()};   // no coding until the answer names one
    QByteArray corps_;
};
