#pragma once
// Every message box of the program goes through Message(), so that tests can answer them. The
// rules and the data show their messages through it without knowing any widget: the windows
// install the real message boxes (platform/BoitesMessages.h) when the program starts.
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

// Shows a modal message box over parent and returns the button pressed.
RéponseMessage Message(const QString& texte, IcôneMessage icône, BoutonsMessage boutons, const QString& titre,
                       QWidget* parent = nullptr);

// What shows the message: the message boxes of the windows. Without one (a program with no
// window), the message goes to the error output and the answer is OK, or No to a question.
using AfficheurMessages = std::function<RéponseMessage(const MessageAffiché&, QWidget* parent)>;
void InstallerAfficheurMessages(AfficheurMessages afficheur);

// Tests install a responder; it sees each message instead of the user and gives the answer.
using RépondeurMessages = std::function<RéponseMessage(const MessageAffiché&)>;
void InstallerRépondeurMessages(RépondeurMessages répondeur);   // empty: the message boxes
