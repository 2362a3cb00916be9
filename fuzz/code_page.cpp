// The Windows-1252 codec: every byte string survives a round trip, and any text encodes to one
// byte per character.
#include "Commun.h"
#include "platform/CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* données, std::size_t taille)
{
    fuzz::Env();
    const QByteArray octets(reinterpret_cast<const char*>(données), static_cast<qsizetype>(taille));
    const QString texte = DécoderWindows1252(octets);
    fuzz::Exiger(texte.size() == octets.size());
    fuzz::Exiger(EncoderWindows1252(texte) == octets);
    const QString utf8 = QString::fromUtf8(octets);
    fuzz::Exiger(EncoderWindows1252(utf8).size() <= utf8.size());
    return 0;
}
