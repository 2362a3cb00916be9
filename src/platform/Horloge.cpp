/*
 * Gives today's date, the current time and Rnd from a function a test installed when one is set,
 * and otherwise from the system clock or a process-wide generator seeded securely on first use.
 * Dates are written and read in the dd/MM/yyyy form.
 */
#include "platform/Horloge.h"

#include <QRandomGenerator>

namespace {
std::function<QDate()>& sourceDate()
{
    static std::function<QDate()> s;
    return s;
}
std::function<QDateTime()>& sourceHeure()
{
    static std::function<QDateTime()> s;
    return s;
}
std::function<double()>& sourceAléa()
{
    static std::function<double()> s;
    return s;
}
QRandomGenerator& générateur()
{
    static QRandomGenerator g(QRandomGenerator::securelySeeded());
    return g;
}
}

QDate Aujourdhui() { return sourceDate() ? sourceDate()() : QDate::currentDate(); }

QDateTime Maintenant() { return sourceHeure() ? sourceHeure()() : QDateTime::currentDateTime(); }

void FixerAujourdhui(std::function<QDate()> s) { sourceDate() = std::move(s); }
void FixerMaintenant(std::function<QDateTime()> s) { sourceHeure() = std::move(s); }

QString TexteDate(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QDate DateDepuisTexte(const QString& texte)
{
    const QString t = texte.trimmed();
    // The strict form is tried first; the loose one also takes a day or month written with one
    // digit.
    for (const char* forme : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(forme));
        if (d.isValid())
            return d;
    }
    return {};
}

double Rnd() { return sourceAléa() ? sourceAléa()() : générateur().generateDouble(); }

// Reseeding from the clock's milliseconds cut to 32 bits gives a repeatable sequence when a test
// fixes Maintenant.
void Randomize() { générateur().seed(static_cast<quint32>(Maintenant().toMSecsSinceEpoch())); }

void FixerAléa(std::function<double()> s) { sourceAléa() = std::move(s); }
