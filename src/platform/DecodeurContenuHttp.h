#pragma once
// The content codings of an HTTP answer (Content-Encoding) undone as the body arrives, in pieces
// of any size, without any network: gzip (members one after another included) and deflate,
// zlib-wrapped or raw as browsers take it, at most CodagesMaxHttp stacked. What it holds stays
// bounded whatever the ratio: the page comes out in pieces of at most MorceauDécodéHttp bytes,
// each handed on at once, and the receiver can stop it at any piece.
#include <QByteArrayView>
#include <functional>
#include <memory>
#include <vector>

// Real servers apply one coding; two cover any sensible stack, more are refused.
constexpr int CodagesMaxHttp = 2;
constexpr qsizetype MorceauDécodéHttp = 16 * 1024;

class DécodeurContenuHttp {
public:
    enum class Issue {
        Suite,      // all of the input was taken
        Arrêté,     // the receiver wanted no more
        Corrompu,   // not data of its coding, or bytes after the end of its stream
    };
    // Takes one decoded piece; false: nothing more is wanted.
    using Sortie = std::function<bool(QByteArrayView)>;

    // A Content-Encoding list, repeated headers joined by commas; "identity" names no coding.
    explicit DécodeurContenuHttp(QByteArrayView codages);
    ~DécodeurContenuHttp();
    DécodeurContenuHttp(DécodeurContenuHttp&&) noexcept;
    DécodeurContenuHttp& operator=(DécodeurContenuHttp&&) noexcept;

    bool Connu() const { return connu_; }   // every coding named is read, and not too many
    // Without any coding, the body is the page and goes to `sortie` as it is.
    Issue Décoder(QByteArrayView octets, const Sortie& sortie);
    // Every stream reached its end; a body that brought nothing at all counts as an empty page.
    bool Fini() const;

private:
    struct Couche;
    Issue pousser(std::size_t i, QByteArrayView entrée, const Sortie& sortie);
    Issue gonfler(std::size_t i, QByteArrayView entrée, const Sortie& sortie);

    std::vector<std::unique_ptr<Couche>> couches_;   // the last applied first
    bool connu_ = true;
};
