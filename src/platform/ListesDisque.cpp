/*
 * Fills three Qt lists from the file system: the mounted volume roots, the folder shown with its
 * ancestors and sub-folders, and the files that match a pattern. Each folder item carries its full
 * path and its depth; the delegate reads the depth to indent it, and opening an item reads the
 * path. Folder paths go through NormaliserChemin, so they can be compared with "/" and found in
 * the drive list. DéfinirChemin checks the folder, rebuilds the list, then raises changement; a
 * double-click and Enter both reach it through ouvrirÉlément.
 */
#include "platform/ListesDisque.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// RôleChemin holds the full path, read by CheminSurligné and ouvrirÉlément; RôleNiveau holds the
// depth, read by the delegate.
constexpr int RôleChemin = Qt::UserRole;
constexpr int RôleNiveau = Qt::UserRole + 1;
constexpr int PasIndentation = 10;   // pixels per level of the folder tree

// Draws each folder shifted right by its depth, as a folder list shows the path it opened.
class DéléguéIndenté : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* peintre, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem décalée(option);
        // Only the left edge moves, so the icon and the text shift together: an item at depth 3
        // starts 30 pixels to the right.
        décalée.rect.adjust(index.data(RôleNiveau).toInt() * PasIndentation, 0, 0, 0);
        QStyledItemDelegate::paint(peintre, décalée, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize taille = QStyledItemDelegate::sizeHint(option, index);
        // The hint widens by the same shift, so the size reported for an item includes its
        // indentation.
        taille.rwidth() += index.data(RôleNiveau).toInt() * PasIndentation;
        return taille;
    }
};

// Gives the root in the same form as the drive list's entries, so that findText can match it; "/"
// when Qt cannot tell which volume holds the path.
QString RacineDe(const QString& chemin)
{
    const QStorageInfo volume(chemin);
    return volume.isValid() ? ListeDossiers::NormaliserChemin(volume.rootPath()) : QStringLiteral("/");
}

}   // namespace

// ---------------------------------------------------------------------------------------------
// Drive list

ListeLecteurs::ListeLecteurs(QWidget* parent) : QComboBox(parent)
{
    // The list is filled only here; a volume mounted later appears only once MontrerLecteurDe
    // appends it.
    addItems(RacinesVolumes());
    // This fires on every index change, including setCurrentIndex from code, which is why
    // MontrerLecteurDe blocks signals.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit changement(); });
}

QStringList ListeLecteurs::RacinesVolumes()
{
    QStringList racines;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString racine = ListeDossiers::NormaliserChemin(volume.rootPath());
        // Two mounts can have the same root once normalized; contains keeps only the first.
        if (QFileInfo(racine).isDir() && !racines.contains(racine))
            racines << racine;
    }
    // Removing "/" before sorting and putting it back at the front places it first exactly once,
    // even when no volume reported it.
    racines.removeAll(QStringLiteral("/"));
    std::sort(racines.begin(), racines.end());
    racines.prepend(QStringLiteral("/"));
    return racines;
}

QString ListeLecteurs::Lecteur() const { return currentText(); }

void ListeLecteurs::MontrerLecteurDe(const QString& chemin)
{
    const QString racine = RacineDe(chemin);
    // A root that is not listed, such as one skipped as not ready, is appended at the end rather
    // than refused.
    int i = findText(racine);
    if (i < 0) {
        addItem(racine);
        i = count() - 1;
    }
    // blockSignals returns the previous state; restoring that state, rather than false, keeps any
    // blocking the caller had set.
    const bool bloqué = blockSignals(true);
    setCurrentIndex(i);
    blockSignals(bloqué);
}

// ---------------------------------------------------------------------------------------------
// Folder list

ListeDossiers::ListeDossiers(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new DéléguéIndenté(this));
    setUniformItemSizes(true);
    // The list is narrow: deep folders are cut short rather than scrolled sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    connect(this, &QListWidget::itemDoubleClicked, this, &ListeDossiers::ouvrirÉlément);
    connect(this, &QListWidget::currentItemChanged, this, &ListeDossiers::surlignage);
}

QString ListeDossiers::CheminSurligné() const
{
    const QListWidgetItem* élément = currentItem();
    // With no item current, as right after clear, the folder shown is returned.
    return élément ? élément->data(RôleChemin).toString() : chemin;
}

QString ListeDossiers::NormaliserChemin(const QString& dossier)
{
    // absolutePath resolves a relative path against the working directory; cleanPath removes "."
    // and ".." and any trailing slash, so "/usr/x/../share/" becomes "/usr/share".
    QString propre = QDir::cleanPath(QDir(dossier).absolutePath());
    if (propre.isEmpty())
        propre = QStringLiteral("/");
    return propre;
}

bool ListeDossiers::DéfinirChemin(const QString& dossier)
{
    // An empty path would otherwise normalize to the working directory.
    if (dossier.isEmpty())
        return false;
    const QString nouveau = NormaliserChemin(dossier);
    const QFileInfo info(nouveau);
    // A folder that cannot be listed or entered is refused here rather than shown empty.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        emit refus(nouveau);
        return false;
    }
    // chemin changes only after the check, so on a refusal both the list and Chemin() stay as they
    // were.
    chemin = nouveau;
    Actualiser();
    emit changement();
    return true;
}

void ListeDossiers::Actualiser()
{
    clear();
    if (chemin.isEmpty())
        return;
    const QIcon ouvert = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon fermé = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The path from the root down to the folder shown, each level one step further right.
    QStringList niveaux;
    // Climbs with QFileInfo::path: "/usr/share/doc" gives "/", "/usr", "/usr/share",
    // "/usr/share/doc". Stopping when the parent equals the path prevents an endless loop.
    for (QString c = chemin;;) {
        niveaux.prepend(c);
        if (c == QLatin1String("/"))
            break;
        QString parent = QFileInfo(c).path();
        if (parent == c)
            break;
        c = parent;
    }
    int niveau = 0;
    QListWidgetItem* courant = nullptr;
    for (const QString& c : niveaux) {
        // The root has an empty file name, so "/" serves as its label.
        const QString nom = c == QLatin1String("/") ? c : QFileInfo(c).fileName();
        auto* élément = new QListWidgetItem(ouvert, nom, this);
        élément->setData(RôleChemin, c);
        élément->setData(RôleNiveau, niveau++);
        // The last item made is the folder shown, which is highlighted at the end.
        courant = élément;
    }
    // QDir lets a link to a pipe or a device through as a folder: only what leads to a folder stays.
    const QFileInfoList sousDossiers = QDir(chemin).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                                  QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& dossier : sousDossiers) {
        if (!dossier.isDir())
            continue;
        auto* élément = new QListWidgetItem(fermé, dossier.fileName(), this);
        élément->setData(RôleChemin, dossier.filePath());
        // niveau was incremented past the folder shown, so sub-folders sit one step further right
        // than it.
        élément->setData(RôleNiveau, niveau);
    }
    // The current item goes from none to this one, so currentItemChanged, and with it surlignage,
    // fires on every refresh.
    setCurrentItem(courant);
}

void ListeDossiers::ouvrirÉlément(QListWidgetItem* élément)
{
    // A double-click on the folder shown reloads it; one on an ancestor moves up to it.
    if (élément)
        DéfinirChemin(élément->data(RôleChemin).toString());
}

void ListeDossiers::keyPressEvent(QKeyEvent* événement)
{
    // Every other key, the arrows included, goes to QListWidget and moves the highlight.
    if (événement->key() == Qt::Key_Return || événement->key() == Qt::Key_Enter) {
        ouvrirÉlément(currentItem());
        return;
    }
    QListWidget::keyPressEvent(événement);
}

// ---------------------------------------------------------------------------------------------
// File list

ListeFichiers::ListeFichiers(QWidget* parent) : QListWidget(parent) {}

void ListeFichiers::DéfinirMotif(const QString& m)
{
    motif = m;
    Actualiser();
}

// The folder is taken as given, neither normalized nor checked; a folder that cannot be read
// simply shows no file.
void ListeFichiers::DéfinirChemin(const QString& dossier)
{
    chemin = dossier;
    Actualiser();
}

void ListeFichiers::Actualiser()
{
    clear();
    // An empty path shows nothing rather than the working directory.
    if (chemin.isEmpty())
        return;
    // Name filters ignore case unless asked otherwise: "*.SCL" also shows "partie.scl". QDir lets
    // a link to a pipe or a device through as a file: only what leads to a regular file stays.
    for (const QFileInfo& fichier : QDir(chemin).entryInfoList({motif}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (fichier.isFile())
            addItem(fichier.fileName());
}
