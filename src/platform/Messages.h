#pragma once
// Every message box of the program goes through Message(), so that tests can answer them.
#include <QString>
#include <functional>

class QWidget;

enum class IcôneMessage { Aucune, Critique, Question, Exclamation, Information };
enum class BoutonsMessage { OK, OuiNon };
enum class RéponseMessage { OK, Oui, Non };

struct MessageAffiché {
    QString texte;
    QString titre;
    IcôneMessage icône = IcôneMessage::Aucune;
    BoutonsMessage boutons = BoutonsMessage::OK;
};

// Shows a modal message box and returns the button pressed.
RéponseMessage Message(const QString& texte, IcôneMessage icône, BoutonsMessage boutons,
                       const QString& titre, QWidget* parent = nullptr);

// Tests install a responder; it sees each message instead of the user and gives the answer.
using RépondeurMessages = std::function<RéponseMessage(const MessageAffiché&)>;
void InstallerRépondeurMessages(RépondeurMessages répondeur);   // empty: real message boxes
