#pragma once
// Context help: a help document of ours in HTML, shown in a help window at the anchor of a topic
// number (<a name="10">). F1 opens the topic of the focused widget, or of its window when that
// widget has none. Topic numbers are kept in the dynamic property "sujetAide" of widgets,
// windows and menu actions (0 or absent: none).
#include <QString>
#include <functional>

class QObject;
class QWidget;
class QTextBrowser;

// The application's help file, as the text table names it (e.g. ".../TORVANE.HLP"). The HTML
// document shown is the one beside it with the same name in lower case and the extension .html.
void FixerFichierAide(const QString& chemin);
QString FichierAide();
// The HTML document that stands for a help file name.
QString DocumentAide(const QString& chemin);

void FixerSujetAide(QObject* objet, int sujet);
int SujetAide(const QObject* objet);
// The topic F1 opens now: the focused widget's, else its window's, else the active window's.
int SujetAideCourant();

// Installs the F1 key once for the whole application.
void InstallerAide();
// Simulates F1 in the application: opens the help at the current topic.
void AppuyerF1();
// Opens the help window at a topic.
void OuvrirAide(int sujet);

// Closes the help window when it is open.
void FermerAide();

// The document view of the help window (created on first use), for tests and screenshots; the
// help window itself is its window(), with a close button, and Escape closes it.
QTextBrowser* FenêtreAide();

// Tests can watch what would be opened (the window is then not shown).
void InstallerEcouteAide(std::function<void(const QString& document, int sujet)> écoute);
