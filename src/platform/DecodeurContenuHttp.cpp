#include "platform/DecodeurContenuHttp.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <zlib.h>

struct DécodeurContenuHttp::Couche {
    enum class Genre { Gzip, Deflate };

    explicit Couche(Genre g) : genre(g) {}
    ~Couche()
    {
        if (prête)
            inflateEnd(&flux);
    }
    Couche(const Couche&) = delete;
    Couche& operator=(const Couche&) = delete;

    const Genre genre;
    z_stream flux{};   // zlib keeps a pointer to it: a layer never moves
    bool prête = false;
    bool reçu = false;
    bool finie = false;
    QByteArray début;   // deflate: its first two bytes, until they tell a zlib header from raw data
    std::unique_ptr<Bytef[]> sortie = std::make_unique<Bytef[]>(MorceauDécodéHttp);
};

DécodeurContenuHttp::DécodeurContenuHttp(QByteArrayView codages)
{
    const QList<QByteArray> noms = codages.toByteArray().split(',');
    for (const QByteArray& brut : noms) {
        const QByteArray nom = brut.trimmed().toLower();
        if (nom.isEmpty() || nom == "identity")
            continue;
        if (couches_.size() >= CodagesMaxHttp) {
            connu_ = false;
            break;
        }
        if (nom == "gzip" || nom == "x-gzip") {
            couches_.push_back(std::make_unique<Couche>(Couche::Genre::Gzip));
        } else if (nom == "deflate") {
            couches_.push_back(std::make_unique<Couche>(Couche::Genre::Deflate));
        } else {
            connu_ = false;
            break;
        }
    }
    if (!connu_)
        couches_.clear();
    // Listed in the order they were applied: undone from the last.
    std::reverse(couches_.begin(), couches_.end());
}

DécodeurContenuHttp::~DécodeurContenuHttp() = default;
DécodeurContenuHttp::DécodeurContenuHttp(DécodeurContenuHttp&&) noexcept = default;
DécodeurContenuHttp& DécodeurContenuHttp::operator=(DécodeurContenuHttp&&) noexcept = default;

DécodeurContenuHttp::Issue DécodeurContenuHttp::Décoder(QByteArrayView octets, const Sortie& sortie)
{
    if (!connu_)
        return Issue::Corrompu;
    if (couches_.empty())
        return octets.isEmpty() || sortie(octets) ? Issue::Suite : Issue::Arrêté;
    return pousser(0, octets, sortie);
}

bool DécodeurContenuHttp::Fini() const
{
    return std::all_of(couches_.begin(), couches_.end(), [](const auto& c) { return !c->reçu || c->finie; });
}

DécodeurContenuHttp::Issue DécodeurContenuHttp::pousser(std::size_t i, QByteArrayView entrée, const Sortie& sortie)
{
    if (i == couches_.size())
        return sortie(entrée) ? Issue::Suite : Issue::Arrêté;
    if (entrée.isEmpty())
        return Issue::Suite;
    Couche& c = *couches_[i];
    c.reçu = true;
    if (!c.prête) {
        int bits = 16 + MAX_WBITS;   // gzip only
        if (c.genre == Couche::Genre::Deflate) {
            const qsizetype pris = qMin<qsizetype>(2 - c.début.size(), entrée.size());
            c.début.append(entrée.first(pris));
            entrée = entrée.sliced(pris);
            if (c.début.size() < 2)
                return Issue::Suite;
            // "deflate" should be zlib-wrapped, but some servers send the raw data: browsers take
            // both, told apart by the header's check.
            const unsigned cmf = static_cast<unsigned char>(c.début[0]);
            const unsigned flg = static_cast<unsigned char>(c.début[1]);
            const bool zlib = (cmf & 0x0F) == Z_DEFLATED && (cmf >> 4) <= 7 && (cmf * 256 + flg) % 31 == 0;
            bits = zlib ? MAX_WBITS : -MAX_WBITS;
        }
        if (inflateInit2(&c.flux, bits) != Z_OK)
            return Issue::Corrompu;
        c.prête = true;
        if (c.genre == Couche::Genre::Deflate) {
            const QByteArray début = c.début;
            if (const Issue issue = gonfler(i, début, sortie); issue != Issue::Suite)
                return issue;
        }
    }
    return gonfler(i, entrée, sortie);
}

DécodeurContenuHttp::Issue DécodeurContenuHttp::gonfler(std::size_t i, QByteArrayView entrée, const Sortie& sortie)
{
    Couche& c = *couches_[i];
    while (!entrée.isEmpty()) {
        if (c.finie) {
            // gzip members may follow one another; nothing else may follow the end of a stream.
            if (c.genre != Couche::Genre::Gzip || inflateReset(&c.flux) != Z_OK)
                return Issue::Corrompu;
            c.finie = false;
        }
        const uInt donnés = static_cast<uInt>(qMin<qsizetype>(entrée.size(), 1 << 30));
        c.flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entrée.data()));
        c.flux.avail_in = donnés;
        int r = Z_OK;
        // Output in pieces of a bounded size, each handed on before the next is made.
        do {
            c.flux.next_out = c.sortie.get();
            c.flux.avail_out = static_cast<uInt>(MorceauDécodéHttp);
            r = inflate(&c.flux, Z_NO_FLUSH);
            if (r == Z_STREAM_ERROR)
                return Issue::Corrompu;
            // What came before a fault is handed on all the same: the page read so far is then
            // the same however the network cut the data.
            const qsizetype produits = MorceauDécodéHttp - c.flux.avail_out;
            if (produits > 0) {
                const QByteArrayView morceau(reinterpret_cast<const char*>(c.sortie.get()), produits);
                if (const Issue issue = pousser(i + 1, morceau, sortie); issue != Issue::Suite)
                    return issue;
            }
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
                return Issue::Corrompu;
            if (r == Z_STREAM_END)
                c.finie = true;
        } while (r == Z_OK && c.flux.avail_out == 0);
        const qsizetype pris = donnés - c.flux.avail_in;
        if (pris == 0 && !c.finie)
            return Issue::Corrompu;   // zlib took nothing and asked for nothing more: never loop on it
        entrée = entrée.sliced(pris);
    }
    return Issue::Suite;
}
