#pragma once
// Today's date, the clock and the random generator, each read through one seam that tests can fix.
#include <QDate>
#include <QDateTime>
#include <functional>

QDate Aujourdhui();
QDateTime Maintenant();
void FixerAujourdhui(std::function<QDate()> source);       // empty: the system clock
void FixerMaintenant(std::function<QDateTime()> source);   // empty: the system clock

// The date text of the user's short form: dd/MM/yyyy.
QString TexteDate(const QDate& date);
// The date read back from that form; an invalid QDate when the text is not a date.
QDate DateDepuisTexte(const QString& texte);

// Random numbers in [0, 1), like the classic Rnd; Randomize seeds from the clock.
double Rnd();
void Randomize();
void FixerAléa(std::function<double()> source);   // empty: the real generator
