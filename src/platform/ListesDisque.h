#pragma once
// The three list boxes of the folder and file dialogs: the drives (here the roots of the mounted
// volumes, "/" first), the folders of the folder shown (its ancestors above it, its sub-folders
// below) and the files of a folder that match a pattern. A link counts as what it leads to: the
// folder list shows only folders, the file list only regular files (no pipe, device or socket).
// Folder paths are given the way the folder list gives them: the root ends with "/", any other
// folder does not.
#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

// Drive list.
class ListeLecteurs : public QComboBox {
    Q_OBJECT
public:
    explicit ListeLecteurs(QWidget* parent = nullptr);

    // The root of the volume chosen.
    QString Lecteur() const;
    // Chooses the volume that holds a path, without raising the change event.
    void MontrerLecteurDe(const QString& chemin);

    // The volume roots, "/" first (the list as it was filled).
    static QStringList RacinesVolumes();

signals:
    // The user (or the code) chose another volume.
    void changement();
};

// Folder list.
class ListeDossiers : public QListWidget {
    Q_OBJECT
public:
    explicit ListeDossiers(QWidget* parent = nullptr);

    QString Chemin() const { return chemin; }
    // The folder the user sees highlighted (a single click, the arrow keys): the folder shown
    // until another one is highlighted.
    QString CheminSurligné() const;
    // Moves the list to a folder and raises the change event. False, nothing changed, when the
    // folder does not exist or cannot be read.
    bool DéfinirChemin(const QString& dossier);
    // Reads the folders again.
    void Actualiser();

    // The path that a folder list gives for a folder: absolute, clean, "/" only for the root.
    static QString NormaliserChemin(const QString& dossier);

signals:
    void changement();
    // Another folder is highlighted.
    void surlignage();
    // A folder asked for (a double-click, Enter, a drive chosen) could not be opened: the list
    // stayed where it was.
    void refus(const QString& dossier);

protected:
    void keyPressEvent(QKeyEvent* événement) override;

private:
    QString chemin;
    void ouvrirÉlément(QListWidgetItem* élément);
};

// File list: the files of a folder whose names match the pattern (case is not significant).
class ListeFichiers : public QListWidget {
    Q_OBJECT
public:
    explicit ListeFichiers(QWidget* parent = nullptr);

    QString Motif() const { return motif; }
    void DéfinirMotif(const QString& m);
    QString Chemin() const { return chemin; }
    void DéfinirChemin(const QString& dossier);
    void Actualiser();

private:
    QString motif = QStringLiteral("*");
    QString chemin;
};
