// Quick add reads the phrase again at every key the user types, so one reading must stay far below what a
// key press may take: typical phrases in English and German, a repeat, and a long text that is mostly
// words it does not understand.

#include "editing/quickaddparser.h"
#include "store/clock.h"
#include "store/dateformats.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

const QStringList categories{"Health", "Home", "Work", "Family", "Gesundheit", "Arbeit"};

void parse(benchmark::State &state, const QLocale &locale, const QString &phrase) {
    QLocale::setDefault(locale);
    setFormats(FormatSettings::fromLocale(locale));
    fix2000();
    setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(parseQuickAdd(phrase, categories));
}

void BM_English(benchmark::State &state) {
    parse(state, QLocale(QLocale::English, QLocale::UnitedStates), "Dentist tomorrow 3pm #Health !");
}
BENCHMARK(BM_English)->Unit(benchmark::kMicrosecond);

void BM_German(benchmark::State &state) {
    parse(state, QLocale(QLocale::German, QLocale::Germany),
          "Zahnarzt am 15. März um 15:30 Uhr #Gesundheit !");
}
BENCHMARK(BM_German)->Unit(benchmark::kMicrosecond);

// A weekly repeat over the longest run, 1,057 weeks: the dates are made with the rule.
void BM_Repeat(benchmark::State &state) {
    parse(state, QLocale(QLocale::English, QLocale::UnitedStates), "Standup every weekday 9:30am #Work");
}
BENCHMARK(BM_Repeat)->Unit(benchmark::kMicrosecond);

// 40 words of text around a date: every word is tried as each kind of thing.
void BM_LongText(benchmark::State &state) {
    QString phrase;
    for (int i = 0; i < 20; ++i)
        phrase += QStringLiteral("Prepare slides ");
    parse(state, QLocale(QLocale::English, QLocale::UnitedStates),
          phrase + QStringLiteral("March 15 3:30 p.m."));
}
BENCHMARK(BM_LongText)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
