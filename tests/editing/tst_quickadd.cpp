/*
 * Checks the quick-add parser, which turns a typed phrase into a task's day, time, repeat rule,
 * category, alarm flag and leftover text, or into a refusal message. Each test function first sets
 * a locale through useLocale, then calls parseQuickAdd with the shared categories list and
 * compares fields of the returned QuickAdd, its dates() list or its summary() with expected
 * values. The clock is pinned to fixedNow before every test, so words such as "tomorrow" or "next
 * Friday" always resolve against Monday 14 December 2026, 9:00. Most cases live in phraseTable,
 * one Phrase per row, and ruleText turns a recurrence rule into a short string so that rules
 * compare as plain text. The remaining tests check the occurrence dates of repeats, the one-line
 * summary, round trips through each locale's short date and time formats, and the length limit.
 */
#include "editing/quickaddparser.h"
#include "store/clock.h"
#include "store/dateformats.h"

#include <QRandomGenerator>
#include <QTest>

using namespace corvane;

namespace {

// Monday 14 December 2026, 9:00.
const QDateTime fixedNow(QDate(2026, 12, 14), QTime(9, 0));
// Known category names, shared by every locale, which the table expects to match
// case-insensitively by prefix: "#HEA" gives Health, "#Wo" gives Work, "#ges" gives Gesundheit,
// while "#H" is refused because both Health and Home start with it. A name that fits none, such as
// "#Dentistry", is kept as typed.
const QStringList categories{"Health", "Home", "Work", "Gesundheit", "Arbeit", "Privat"};

// The program's formats for a locale, as they are after start-up.
void useLocale(const QLocale &locale) {
    // Both the default QLocale and the program's formats are process-wide, so every test sets them
    // before parsing; otherwise a row would be read with whatever locale the previous row left in
    // place.
    QLocale::setDefault(locale);
    setFormats(FormatSettings::fromLocale(locale));
    fix2000();
}

// A rule in a few words: "Weekly 2 Fri", "DaysOfMonth 1 on 1", "Annual".
QString ruleText(const std::optional<RecurrenceRule> &rule) {
    // A task without a repeat gives an empty string, which matches the empty repeat column of
    // non-repeating rows.
    if (!rule)
        return {};
    // Index 0 is Sunday, so weekdays[d] is read Sunday-first: weekdays[1] and weekdays[4] set give
    // "Mon Thu".
    static const QStringList weekdayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // Indexed by int(rule->kind), so the order of these names must follow the order of
    // RecurrenceKind's enumerators, or every rule would print under the wrong kind.
    static const QStringList kindNames{"WeekOfMonth", "DaysOfMonth", "Weekly", "Daily", "Annual"};
    QStringList words{kindNames[int(rule->kind)]};
    // An annual rule prints no interval, because the parser refuses any yearly repeat other than
    // every year ("every 2 years" is refused in the table).
    if (rule->kind != RecurrenceKind::Annual)
        words << QString::number(rule->interval);
    for (int d = 0; d < 7; ++d)
        if (rule->weekdays[d])
            words << weekdayNames[d];
    // days is zero-based while days of the month start at 1, so days[0] set prints "on 1"; "Rent
    // every month on the 1st" gives "DaysOfMonth 1 on 1".
    for (int d = 1; d <= 31; ++d)
        if (rule->days[d - 1])
            words << QStringLiteral("on %1").arg(d);
    // Words in the order kind, interval, weekdays, month days: "Gym every 2 weeks on Tuesday and
    // Friday" gives "Weekly 2 Tue Fri".
    return words.join(u' ');
}

// One phrase and what it makes; a refused phrase has only its message.
struct Phrase {
    // Locale name as QLocale's constructor takes it, such as "en_US" or "de_DE". Every field after
    // phrase has a default, so a row may stop after any field.
    const char *locale;
    const char *phrase;
    // Expected day in ISO form (yyyy-MM-dd), empty when the phrase names no day.
    const char *day = "";
    // Expected time as HH:mm with a leading zero, empty when the phrase gives none.
    const char *time = "";
    // Expected rule in ruleText's form.
    const char *repeat = "";
    // Expected category after matching, so "#health" expects "Health", not the text as typed.
    const char *category = "";
    bool alarm = false;
    // Expected text once the recognised parts are removed; the table expects inner spacing to be
    // kept and a comma or full stop beside a removed part to be dropped.
    const char *text = "";
    // Non-empty only for a phrase that must be refused; for such rows the other expected fields
    // are never compared.
    const char *refusal = "";
};

// Now is Monday 14 December 2026. In the United States weeks begin on Sunday (next week: 20 to 26
// December), in Germany on Monday (next week: 21 to 27 December).
const Phrase phraseTable[] = {
    // Days in English.
    {"en_US", "Dentist tomorrow 3pm #Health !", "2026-12-15", "15:00", "", "Health", true, "Dentist"},
    {"en_US", "Buy milk", "", "", "", "", false, "Buy milk"},
    {"en_US", "Buy milk #Home", "", "", "", "Home", false, "Buy milk"},
    {"en_US", "Call Anna today", "2026-12-14", "", "", "", false, "Call Anna"},
    {"en_US", "Call Anna tomorrow", "2026-12-15", "", "", "", false, "Call Anna"},
    {"en_US", "Call Anna the day after tomorrow", "2026-12-16", "", "", "", false, "Call Anna"},
    {"en_US", "Call Anna day after tomorrow", "2026-12-16", "", "", "", false, "Call Anna"},
    {"en_US", "Pay bills Friday", "2026-12-18", "", "", "", false, "Pay bills"},
    {"en_US", "Pay bills this Friday", "2026-12-18", "", "", "", false, "Pay bills"},
    {"en_US", "Pay bills next Friday", "2026-12-25", "", "", "", false, "Pay bills"},
    {"en_US", "Team lunch Monday", "2026-12-21", "", "", "", false, "Team lunch"},
    {"en_US", "Team lunch this Monday", "2026-12-14", "", "", "", false, "Team lunch"},
    {"en_US", "Team lunch next Monday", "2026-12-21", "", "", "", false, "Team lunch"},
    {"en_US", "Team lunch next Sunday", "2026-12-20", "", "", "", false, "Team lunch"},
    {"en_US", "Team lunch Sunday", "2026-12-20", "", "", "", false, "Team lunch"},
    {"en_US", "Gym on Wednesday", "2026-12-16", "", "", "", false, "Gym"},
    {"en_US", "Gym on Wed", "2026-12-16", "", "", "", false, "Gym"},
    {"en_US", "Dinner next Sat", "2026-12-26", "", "", "", false, "Dinner"},
    {"en_US", "Walk in the sun", "", "", "", "", false, "Walk in the sun"},
    {"en_US", "Sat exam results", "", "", "", "", false, "Sat exam results"},
    {"en_US", "Renew passport in 3 days", "2026-12-17", "", "", "", false, "Renew passport"},
    {"en_US", "Renew passport in 1 day", "2026-12-15", "", "", "", false, "Renew passport"},
    {"en_US", "Renew passport in 2 weeks", "2026-12-28", "", "", "", false, "Renew passport"},
    {"en_US", "Renew passport in a week", "2026-12-21", "", "", "", false, "Renew passport"},
    {"en_US", "Renew passport in 3 months", "2027-03-14", "", "", "", false, "Renew passport"},
    {"en_US", "Renew passport in 2 years", "2028-12-14", "", "", "", false, "Renew passport"},
    {"en_US", "Check in tomorrow", "2026-12-15", "", "", "", false, "Check in"},
    {"en_US", "Read in 3 parts", "", "", "", "", false, "Read in 3 parts"},
    {"en_US", "Meeting on the roof", "", "", "", "", false, "Meeting on the roof"},
    {"en_US", "Meet at the station", "", "", "", "", false, "Meet at the station"},
    {"en_US", "Call ANNA Tomorrow", "2026-12-15", "", "", "", false, "Call ANNA"},
    {"en_US", "tomorrow Call Anna", "2026-12-15", "", "", "", false, "Call Anna"},
    {"en_US", "  Call   Anna  tomorrow  about  it ", "2026-12-15", "", "", "", false,
     "Call   Anna  about  it"},
    {"en_US", "Call Anna tomorrow, then Bob", "2026-12-15", "", "", "", false, "Call Anna then Bob"},
    {"en_US", "Call Anna tomorrow.", "2026-12-15", "", "", "", false, "Call Anna"},
    {"en_US", "Café with Zoë on Friday at 3pm", "2026-12-18", "15:00", "", "", false, "Café with Zoë"},
    // Dates in words.
    {"en_US", "Anna's birthday 15 March", "2027-03-15", "", "", "", false, "Anna's birthday"},
    {"en_US", "Anna's birthday March 15", "2027-03-15", "", "", "", false, "Anna's birthday"},
    {"en_US", "Anna's birthday 15th March", "2027-03-15", "", "", "", false, "Anna's birthday"},
    {"en_US", "Anna's birthday March 15th", "2027-03-15", "", "", "", false, "Anna's birthday"},
    {"en_US", "Anna's birthday on March 15", "2027-03-15", "", "", "", false, "Anna's birthday"},
    {"en_US", "Anna's birthday mar 15", "2027-03-15", "", "", "", false, "Anna's birthday"},
    {"en_US", "Concert 20 December", "2026-12-20", "", "", "", false, "Concert"},
    {"en_US", "Concert 14 December", "2026-12-14", "", "", "", false, "Concert"},
    {"en_US", "Concert 13 December", "2027-12-13", "", "", "", false, "Concert"},
    {"en_US", "Concert December 31, 2027", "2027-12-31", "", "", "", false, "Concert"},
    {"en_US", "Concert 5 Jan 2028", "2028-01-05", "", "", "", false, "Concert"},
    {"en_US", "Concert Jan 5", "2027-01-05", "", "", "", false, "Concert"},
    {"en_US", "Concert 1 January 2020", "2020-01-01", "", "", "", false, "Concert"},
    {"en_US", "Leap day 29 February", "2028-02-29", "", "", "", false, "Leap day"},
    {"en_US", "Leap day 29 February 2028", "2028-02-29", "", "", "", false, "Leap day"},
    {"en_US", "Meeting about May", "", "", "", "", false, "Meeting about May"},
    {"en_US", "Meeting about May 2027", "", "", "", "", false, "Meeting about May 2027"},
    {"en_US", "Meeting May 5", "2027-05-05", "", "", "", false, "Meeting"},
    {"en_US", "Read 5 March reports", "2027-03-05", "", "", "", false, "Read reports"},
    {"en_US", "Party 32 March", "", "", "", "", false, "Party 32 March"},
    {"en_US", "March on", "", "", "", "", false, "March on"},
    {"en_US", "31 February party", "", "", "", "", false, "", "There is no such day: 31 February"},
    {"en_US", "Party 30 February", "", "", "", "", false, "", "There is no such day: 30 February"},
    {"en_US", "Party 31 April 2027", "", "", "", "", false, "", "There is no such day: 31 April 2027"},
    {"en_US", "Party 29 February 2027", "", "", "", "", false, "", "There is no such day: 29 February 2027"},
    {"en_US", "Party April 31", "", "", "", "", false, "", "There is no such day: April 31"},
    // The short date format (M/d/yyyy), with or without the year.
    {"en_US", "Pay rent 12/31/2026", "2026-12-31", "", "", "", false, "Pay rent"},
    {"en_US", "Pay rent 1/5/2027", "2027-01-05", "", "", "", false, "Pay rent"},
    {"en_US", "Pay rent 01/05/2027", "2027-01-05", "", "", "", false, "Pay rent"},
    {"en_US", "Pay rent 1/5/27", "2027-01-05", "", "", "", false, "Pay rent"},
    {"en_US", "Pay rent 1/5", "2027-01-05", "", "", "", false, "Pay rent"},
    {"en_US", "Pay rent 12/20", "2026-12-20", "", "", "", false, "Pay rent"},
    {"en_US", "Pay rent on 12/20", "2026-12-20", "", "", "", false, "Pay rent"},
    {"en_US", "Pay rent 2/30/2027", "", "", "", "", false, "", "There is no such day: 2/30/2027"},
    {"en_US", "Pay rent 2/29", "2028-02-29", "", "", "", false, "Pay rent"},
    {"en_US", "Mix 13/14 cups", "", "", "", "", false, "Mix 13/14 cups"},
    {"en_US", "Room 101", "", "", "", "", false, "Room 101"},
    // Times.
    {"en_US", "Standup 3pm", "2026-12-14", "15:00", "", "", false, "Standup"},
    {"en_US", "Standup 3 pm", "2026-12-14", "15:00", "", "", false, "Standup"},
    {"en_US", "Standup 3PM", "2026-12-14", "15:00", "", "", false, "Standup"},
    {"en_US", "Standup 3:30 p.m.", "2026-12-14", "15:30", "", "", false, "Standup"},
    {"en_US", "Standup 3:30pm", "2026-12-14", "15:30", "", "", false, "Standup"},
    {"en_US", "Standup 3:30 PM", "2026-12-14", "15:30", "", "", false, "Standup"},
    {"en_US", "Standup 7:45 a.m. Friday", "2026-12-18", "07:45", "", "", false, "Standup"},
    {"en_US", "Standup 10am tomorrow", "2026-12-15", "10:00", "", "", false, "Standup"},
    {"en_US", "Standup at 10am", "2026-12-14", "10:00", "", "", false, "Standup"},
    {"en_US", "Standup 15:00", "2026-12-14", "15:00", "", "", false, "Standup"},
    {"en_US", "Standup 9:05", "2026-12-14", "09:05", "", "", false, "Standup"},
    {"en_US", "Standup 15h", "2026-12-14", "15:00", "", "", false, "Standup"},
    {"en_US", "Standup 15h30", "2026-12-14", "15:30", "", "", false, "Standup"},
    {"en_US", "Standup 12am", "2026-12-14", "00:00", "", "", false, "Standup"},
    {"en_US", "Standup 12pm", "2026-12-14", "12:00", "", "", false, "Standup"},
    {"en_US", "Standup 12:30 AM", "2026-12-14", "00:30", "", "", false, "Standup"},
    {"en_US", "Lunch noon", "2026-12-14", "12:00", "", "", false, "Lunch"},
    {"en_US", "Lunch at noon tomorrow", "2026-12-15", "12:00", "", "", false, "Lunch"},
    {"en_US", "Backup midnight", "2026-12-14", "00:00", "", "", false, "Backup"},
    {"en_US", "Read chapter 13pm", "", "", "", "", false, "Read chapter 13pm"},
    {"en_US", "Score 25:00", "", "", "", "", false, "Score 25:00"},
    {"en_US", "Bus 9:60", "", "", "", "", false, "Bus 9:60"},
    {"en_US", "Call 3 times", "", "", "", "", false, "Call 3 times"},
    {"en_US", "Dentist 3pm 4pm", "", "", "", "", false, "", "Which time: \"3pm\" or \"4pm\"?"},
    // Categories and the alarm.
    {"en_US", "Dentist #health", "", "", "", "Health", false, "Dentist"},
    {"en_US", "Dentist #HEA", "", "", "", "Health", false, "Dentist"},
    {"en_US", "Dentist #Wo tomorrow", "2026-12-15", "", "", "Work", false, "Dentist"},
    {"en_US", "Dentist #Dentistry", "", "", "", "Dentistry", false, "Dentist"},
    {"en_US", "Email #work, then call", "", "", "", "Work", false, "Email then call"},
    {"en_US", "Price # 5", "", "", "", "", false, "Price # 5"},
    {"en_US", "Dentist #H", "", "", "", "", false, "", "#H could be Health or Home: type more of it."},
    {"en_US", "Dentist #Health #Work", "", "", "", "", false, "", "Which category: #Health or #Work?"},
    {"en_US", "Wake up 6am !", "2026-12-14", "06:00", "", "", true, "Wake up"},
    {"en_US", "Wake up 6am alarm", "2026-12-14", "06:00", "", "", true, "Wake up"},
    {"en_US", "Wake up 6am alarm #Home", "2026-12-14", "06:00", "", "Home", true, "Wake up"},
    {"en_US", "Dentist tomorrow alarm 3pm", "2026-12-15", "15:00", "", "", true, "Dentist"},
    // Beside a word of the text, the word is text.
    {"en_US", "Alarm wake up 6am", "2026-12-14", "06:00", "", "", false, "Alarm wake up"},
    {"en_US", "Fix the alarm clock tomorrow 9am", "2026-12-15", "09:00", "", "", false,
     "Fix the alarm clock"},
    {"en_US", "Check the fire alarm", "", "", "", "", false, "Check the fire alarm"},
    {"en_US", "Set alarm clock 6am alarm", "2026-12-14", "06:00", "", "", true, "Set alarm clock"},
    {"en_US", "Wake up!", "", "", "", "", false, "Wake up!"},
    {"en_US", "Call mom !", "", "", "", "", false, "", "An alarm needs a time, such as 3pm."},
    {"en_US", "Call mom tomorrow !", "", "", "", "", false, "", "An alarm needs a time, such as 3pm."},
    // Repeats.
    {"en_US", "Standup every Monday", "2026-12-14", "", "Weekly 1 Mon", "", false, "Standup"},
    {"en_US", "Standup every Mon", "2026-12-14", "", "Weekly 1 Mon", "", false, "Standup"},
    {"en_US", "Standup every Friday 9am", "2026-12-18", "09:00", "Weekly 1 Fri", "", false, "Standup"},
    {"en_US", "Standup every weekday 9:30am", "2026-12-14", "09:30", "Weekly 1 Mon Tue Wed Thu Fri", "",
     false, "Standup"},
    {"en_US", "Report every week", "2026-12-14", "", "Weekly 1 Mon", "", false, "Report"},
    {"en_US", "Gym every Monday and Thursday 7am", "2026-12-14", "07:00", "Weekly 1 Mon Thu", "", false,
     "Gym"},
    {"en_US", "Gym every Tuesday, Thursday", "2026-12-15", "", "Weekly 1 Tue Thu", "", false, "Gym"},
    {"en_US", "Gym every Mon, Wed and Fri", "2026-12-14", "", "Weekly 1 Mon Wed Fri", "", false, "Gym"},
    {"en_US", "Gym every 2 weeks on Tuesday and Friday", "2026-12-15", "", "Weekly 2 Tue Fri", "", false,
     "Gym"},
    {"en_US", "Gym every Thursday and Tom", "2026-12-17", "", "Weekly 1 Thu", "", false, "Gym and Tom"},
    {"en_US", "Gym every Thursday, then sauna", "2026-12-17", "", "Weekly 1 Thu", "", false,
     "Gym then sauna"},
    {"en_US", "Report every 2 weeks", "2026-12-14", "", "Weekly 2 Mon", "", false, "Report"},
    {"en_US", "Report every 2 weeks on Friday", "2026-12-18", "", "Weekly 2 Fri", "", false, "Report"},
    {"en_US", "Report every 2 weeks tomorrow", "2026-12-15", "", "Weekly 2 Tue", "", false, "Report"},
    {"en_US", "Rent every month on the 1st", "2027-01-01", "", "DaysOfMonth 1 on 1", "", false, "Rent"},
    {"en_US", "Rent every month", "2026-12-14", "", "DaysOfMonth 1 on 14", "", false, "Rent"},
    {"en_US", "Rent every 3 months on the 15th", "2026-12-15", "", "DaysOfMonth 3 on 15", "", false, "Rent"},
    {"en_US", "Birthday every year 15 March", "2027-03-15", "", "Annual", "", false, "Birthday"},
    {"en_US", "Water plants every day", "2026-12-14", "", "Daily 1", "", false, "Water plants"},
    {"en_US", "Water plants every 2 days", "2026-12-14", "", "Daily 2", "", false, "Water plants"},
    {"en_US", "Water plants daily 8pm", "2026-12-14", "20:00", "Daily 1", "", false, "Water plants"},
    {"en_US", "Review weekly", "2026-12-14", "", "Weekly 1 Mon", "", false, "Review"},
    {"en_US", "Review monthly", "2026-12-14", "", "DaysOfMonth 1 on 14", "", false, "Review"},
    {"en_US", "Taxes yearly", "2026-12-14", "", "Annual", "", false, "Taxes"},
    {"en_US", "Taxes annually", "2026-12-14", "", "Annual", "", false, "Taxes"},
    {"en_US", "Gym every Monday until 1 February", "2026-12-14", "", "Weekly 1 Mon", "", false, "Gym"},
    {"en_US", "Gym every Monday from 4 January", "2027-01-04", "", "Weekly 1 Mon", "", false, "Gym"},
    {"en_US", "Clean every corner", "", "", "", "", false, "Clean every corner"},
    {"en_US", "Water plants every 400 days", "", "", "", "", false, "",
     "A repeat can be every 1 to 364 days."},
    {"en_US", "Water plants every 0 days", "", "", "", "", false, "", "A repeat can be every 1 to 364 days."},
    {"en_US", "Report every 53 weeks", "", "", "", "", false, "", "A repeat can be every 1 to 52 weeks."},
    {"en_US", "Report every 13 months", "", "", "", "", false, "", "A repeat can be every 1 to 12 months."},
    {"en_US", "Report every 2 years", "", "", "", "", false, "", "A yearly repeat is every year."},
    {"en_US", "Gym every Monday until 12/1/2026", "", "", "", "", false, "",
     "The repeat ends before it starts."},
    {"en_US", "Gym every Monday until 1 February 2050", "", "", "", "", false, "",
     "Date range exceeds 20 years!"},
    {"en_US", "Gym every Monday every Friday", "", "", "", "", false, "", "Which repeat: \"every Friday\"?"},
    // What cannot be taken.
    {"en_US", "Dentist tomorrow Friday", "", "", "", "", false, "", "Which day: \"tomorrow\" or \"Friday\"?"},
    {"en_US", "tomorrow 3pm", "", "", "", "", false, "", "Type what the task is, too."},
    {"en_US", "", "", "", "", "", false, "", "Type what the task is, too."},
    {"en_US", "Zahnarzt morgen 15 Uhr", "", "", "", "", false, "Zahnarzt morgen 15 Uhr"},

    // German.
    {"de_DE", "Zahnarzt morgen 15 Uhr #Gesundheit !", "2026-12-15", "15:00", "", "Gesundheit", true,
     "Zahnarzt"},
    {"de_DE", "Zahnarzt heute", "2026-12-14", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt übermorgen", "2026-12-16", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt Übermorgen", "2026-12-16", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt Freitag", "2026-12-18", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt am Freitag", "2026-12-18", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt diesen Freitag", "2026-12-18", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt nächsten Freitag", "2026-12-25", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt nächsten Montag", "2026-12-21", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt nächsten Sonntag", "2026-12-27", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt Montag", "2026-12-21", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt am Mo", "2026-12-21", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt am Mo.", "2026-12-21", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt in 3 Tagen", "2026-12-17", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt in 2 Wochen", "2026-12-28", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt in einem Monat", "2027-01-14", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt in 3 Monaten", "2027-03-14", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt in einer Woche", "2026-12-21", "", "", "", false, "Zahnarzt"},
    {"de_DE", "Geburtstag 15. März", "2027-03-15", "", "", "", false, "Geburtstag"},
    {"de_DE", "Geburtstag am 15. März 2028", "2028-03-15", "", "", "", false, "Geburtstag"},
    {"de_DE", "Geburtstag 15 März", "2027-03-15", "", "", "", false, "Geburtstag"},
    {"de_DE", "Geburtstag 3. Dez.", "2027-12-03", "", "", "", false, "Geburtstag"},
    {"de_DE", "Geburtstag 20. Dezember", "2026-12-20", "", "", "", false, "Geburtstag"},
    {"de_DE", "Geburtstag 15.03.2027", "2027-03-15", "", "", "", false, "Geburtstag"},
    {"de_DE", "Geburtstag 15.03.", "2027-03-15", "", "", "", false, "Geburtstag"},
    {"de_DE", "Geburtstag 15.3.", "2027-03-15", "", "", "", false, "Geburtstag"},
    {"de_DE", "Geburtstag 29.02.", "2028-02-29", "", "", "", false, "Geburtstag"},
    {"de_DE", "Geburtstag 31.02.2027", "", "", "", "", false, "", "There is no such day: 31.02.2027"},
    {"de_DE", "Geburtstag 31. Februar", "", "", "", "", false, "", "There is no such day: 31. Februar"},
    {"de_DE", "Geburtstag 31. April 2027", "", "", "", "", false, "", "There is no such day: 31. April 2027"},
    {"de_DE", "Gespräch über Mai", "", "", "", "", false, "Gespräch über Mai"},
    {"de_DE", "Gespräch am 3. Mai", "2027-05-03", "", "", "", false, "Gespräch"},
    {"de_DE", "Treffen um 15:30", "2026-12-14", "15:30", "", "", false, "Treffen"},
    {"de_DE", "Treffen 15.30 Uhr", "2026-12-14", "15:30", "", "", false, "Treffen"},
    {"de_DE", "Treffen um 9 Uhr", "2026-12-14", "09:00", "", "", false, "Treffen"},
    {"de_DE", "Treffen 15h", "2026-12-14", "15:00", "", "", false, "Treffen"},
    {"de_DE", "Treffen morgen um 8:15", "2026-12-15", "08:15", "", "", false, "Treffen"},
    {"de_DE", "Mittagessen Mittag", "2026-12-14", "12:00", "", "", false, "Mittagessen"},
    {"de_DE", "Sicherung Mitternacht", "2026-12-14", "00:00", "", "", false, "Sicherung"},
    {"de_DE", "Zahnarzt 10 am Freitag", "2026-12-18", "", "", "", false, "Zahnarzt 10"},
    {"de_DE", "Zahnarzt morgen 3pm", "2026-12-15", "", "", "", false, "Zahnarzt 3pm"},
    {"de_DE", "Zimmer 12", "", "", "", "", false, "Zimmer 12"},
    {"de_DE", "Wecken 6 Uhr Alarm", "2026-12-14", "06:00", "", "", true, "Wecken"},
    {"de_DE", "Wecken morgen 6 Uhr Wecker", "2026-12-15", "06:00", "", "", true, "Wecken"},
    {"de_DE", "Wecker reparieren morgen 9 Uhr", "2026-12-15", "09:00", "", "", false, "Wecker reparieren"},
    {"de_DE", "Zahnarzt #ges", "", "", "", "Gesundheit", false, "Zahnarzt"},
    {"de_DE", "Zahnarzt #Garten", "", "", "", "Garten", false, "Zahnarzt"},
    {"de_DE", "Sport jeden Montag", "2026-12-14", "", "Weekly 1 Mon", "", false, "Sport"},
    {"de_DE", "Sport jeden Werktag 7 Uhr", "2026-12-14", "07:00", "Weekly 1 Mon Tue Wed Thu Fri", "", false,
     "Sport"},
    {"de_DE", "Sport jede Woche", "2026-12-14", "", "Weekly 1 Mon", "", false, "Sport"},
    {"de_DE", "Sport jeden Montag und Donnerstag", "2026-12-14", "", "Weekly 1 Mon Thu", "", false, "Sport"},
    {"de_DE", "Sport jeden Dienstag, Donnerstag 18 Uhr", "2026-12-15", "18:00", "Weekly 1 Tue Thu", "", false,
     "Sport"},
    {"de_DE", "Sport alle 2 Wochen", "2026-12-14", "", "Weekly 2 Mon", "", false, "Sport"},
    {"de_DE", "Sport alle 2 Wochen am Freitag", "2026-12-18", "", "Weekly 2 Fri", "", false, "Sport"},
    {"de_DE", "Miete jeden Monat am 1.", "2027-01-01", "", "DaysOfMonth 1 on 1", "", false, "Miete"},
    {"de_DE", "Miete alle 3 Monate am 15.", "2026-12-15", "", "DaysOfMonth 3 on 15", "", false, "Miete"},
    {"de_DE", "Miete monatlich", "2026-12-14", "", "DaysOfMonth 1 on 14", "", false, "Miete"},
    {"de_DE", "Blumen gießen täglich", "2026-12-14", "", "Daily 1", "", false, "Blumen gießen"},
    {"de_DE", "Blumen gießen jeden Tag", "2026-12-14", "", "Daily 1", "", false, "Blumen gießen"},
    {"de_DE", "Blumen gießen alle 3 Tage", "2026-12-14", "", "Daily 3", "", false, "Blumen gießen"},
    {"de_DE", "Bericht wöchentlich", "2026-12-14", "", "Weekly 1 Mon", "", false, "Bericht"},
    {"de_DE", "Steuer jährlich", "2026-12-14", "", "Annual", "", false, "Steuer"},
    {"de_DE", "Steuer jedes Jahr am 31. Mai", "2027-05-31", "", "Annual", "", false, "Steuer"},
    {"de_DE", "Sport jeden Montag bis 1. Februar", "2026-12-14", "", "Weekly 1 Mon", "", false, "Sport"},
    {"de_DE", "Sport jeden Montag ab 4. Januar", "2027-01-04", "", "Weekly 1 Mon", "", false, "Sport"},
    {"de_DE", "Sport alle 400 Tage", "", "", "", "", false, "", "A repeat can be every 1 to 364 days."},
    {"de_DE", "Zahnarzt morgen übermorgen", "", "", "", "", false, "",
     "Which day: \"morgen\" or \"übermorgen\"?"},
    {"de_DE", "Zahnarzt morgen !", "", "", "", "", false, "", "An alarm needs a time, such as 3pm."},

    // Languages without their own words: month and weekday names from the locale, relative words in English.
    {"fr_FR", "Rendez-vous 15 mars", "2027-03-15", "", "", "", false, "Rendez-vous"},
    {"fr_FR", "Rendez-vous vendredi", "2026-12-18", "", "", "", false, "Rendez-vous"},
    {"fr_FR", "Dîner 3 déc. 2027", "2027-12-03", "", "", "", false, "Dîner"},
    {"fr_FR", "Rendez-vous 15/03/2027 15:00", "2027-03-15", "15:00", "", "", false, "Rendez-vous"},
    {"fr_FR", "Rendez-vous 31 février", "", "", "", "", false, "", "There is no such day: 31 février"},
    {"es_ES", "Cita viernes", "2026-12-18", "", "", "", false, "Cita"},
    {"es_ES", "Cita 3 marzo 2027", "2027-03-03", "", "", "", false, "Cita"},
    {"es_ES", "Cita 25/12/2026", "2026-12-25", "", "", "", false, "Cita"},
    {"es_ES", "Cita every martes", "2026-12-15", "", "Weekly 1 Tue", "", false, "Cita"},
};

} // namespace

// Qt Test runs the private slots as test functions in the order they are declared, calling init
// before each function, and before each data row of data-driven ones, and cleanupTestCase once
// after the last one.
class QuickAddTest : public QObject {
    Q_OBJECT
private slots:
    // Pins the program clock, so relative words resolve against fixedNow on every row whatever the
    // real date is.
    void init() { setNow(fixedNow); }
    void cleanupTestCase() { setNow({}); }
    void phrases_data();
    void phrases();
    void repeatDates_data();
    void repeatDates();
    void summary_data();
    void summary();
    void shortFormatsReadBack_data();
    void shortFormatsReadBack();
    void longPhrasesAreRefused();
};

// Columns are filled positionally, so the order of addColumn calls must match the order of the
// values streamed into each row below.
void QuickAddTest::phrases_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    // Each row is named by its locale and phrase, so a failure report shows which phrase failed;
    // text that may hold letters such as "é" or "ü" is decoded from UTF-8.
    for (const Phrase &p : phraseTable)
        QTest::addRow("%s %s", p.locale, p.phrase)
            << p.locale << QString::fromUtf8(p.phrase) << p.day << p.time << p.repeat
            << QString::fromUtf8(p.category) << p.alarm << QString::fromUtf8(p.text)
            << QString::fromUtf8(p.refusal);
}

// Only the columns used before the comparisons are fetched by name; QTEST reads the remaining ones
// from the current row by column name.
void QuickAddTest::phrases() {
    QFETCH(QString, locale);
    QFETCH(QString, phrase);
    QFETCH(QString, refusal);
    useLocale(QLocale(locale));
    const QuickAdd made = parseQuickAdd(phrase, categories);
    // Compared first and for every row: an accepted phrase must come back with an empty refusal,
    // and a refused one with exactly the expected message.
    QCOMPARE(made.refusal, refusal);
    // A refused result is checked only on its message, which is why refused rows carry empty
    // expected fields.
    if (made.refused())
        return;
    // QDate::toString gives an empty string for an invalid date, which matches the empty day
    // column when the phrase names no day.
    QTEST(made.day.toString(Qt::ISODate), "day");
    // The time is optional; without one the result is an empty string, and "HH:mm" pads hours, so
    // 9:05 compares as "09:05".
    QTEST(made.time ? made.time->toString(QStringLiteral("HH:mm")) : QString(), "time");
    QTEST(ruleText(made.repeat), "repeat");
    QTEST(made.category, "category");
    QTEST(made.alarm, "alarm");
    QTEST(made.text, "text");
}

void QuickAddTest::repeatDates_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // count is the number of dates, both ends included. For "every day": 20 years from 14 December
    // 2026 with the five leap days 2028 to 2044 make 7,305 days, and 95 more reach 19 March 2047,
    // which gives 7,400 days and 7,401 dates.
    QTest::addColumn<int>("count");
    // Without an end, the longest run the repeat dialog makes: 7,400 days from the first day asked for.
    QTest::newRow("every day") << "Water every day"
                               << "2026-12-14"
                               << "2047-03-19" << 7401;
    // Mondays 14, 21 and 28 December, then 4, 11, 18 and 25 January and 1 February make 8, so the
    // end day counts when it is itself a Monday.
    QTest::newRow("every Monday until") << "Gym every Monday until 1 February"
                                        << "2026-12-14"
                                        << "2027-02-01" << 8;
    // 27 December is a Sunday, so the last weekday is Friday 25 December: 5 weekdays in each of
    // the two weeks give 10.
    QTest::newRow("every weekday until") << "Standup every weekday until 12/27"
                                         << "2026-12-14"
                                         << "2026-12-25" << 10;
    // Weeks run Sunday to Saturday: the week of the start is the first.
    QTest::newRow("every 2 weeks on Friday until") << "Report every 2 weeks on Friday until 1/31"
                                                   << "2026-12-18"
                                                   << "2027-01-29" << 4;
    // A day a month lacks is skipped, not moved.
    QTest::newRow("31st until") << "Rent every month on the 31st until May 31"
                                << "2026-12-31"
                                << "2027-05-31" << 4;
    // 29 February falls back to the 28th in other years.
    QTest::newRow("leap birthday") << "Birthday every year 29 February"
                                   << "2028-02-29"
                                   << "2048-02-29" << 21;
}

// The table here is in US English only, so short dates such as 12/27 read month first.
void QuickAddTest::repeatDates() {
    QFETCH(QString, phrase);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, count);
    useLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QuickAdd made = parseQuickAdd(phrase, categories);
    // The refusal is passed as the failure message, so a refused phrase shows why it was refused.
    QVERIFY2(!made.refused(), qPrintable(made.refusal));
    const QList<QDate> dates = made.dates();
    // The size is checked before front() and back(), which need a non-empty list; a failed
    // QCOMPARE returns, so those calls run only when the list holds the expected, non-zero count.
    // For "every month on the 31st until May 31", February and April lack a 31st, which leaves 31
    // December, 31 January, 31 March and 31 May, that is 4.
    QCOMPARE(dates.size(), count);
    // For the leap birthday, no 29 February falls before 2028, so the run starts there and one
    // date a year from 2028 to 2048 gives 21.
    QCOMPARE(dates.front().toString(Qt::ISODate), first);
    QCOMPARE(dates.back().toString(Qt::ISODate), last);
    // The task's day must be its first occurrence, not today: "every 2 weeks on Friday" starts on
    // Friday 18 December, and the following dates 1, 15 and 29 January make 4.
    QCOMPARE(made.day, dates.front());
}

void QuickAddTest::summary_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("phrase");
    // In a repeat's summary the count in brackets is the number of dates: every weekday from 14 to
    // 31 December is 5 + 5 + 4 = 14, and the 1st of January, February and March is 3. A task
    // without a time is expected to show midnight ("12:00 AM").
    QTest::addColumn<QString>("summary");
    QTest::newRow("day, time, category, alarm") << "en_US"
                                                << "Dentist tomorrow 3pm #Health !"
                                                << "Tue 15 Dec 2026 · 3:00 PM · Health · alarm — Dentist";
    QTest::newRow("no time") << "en_US"
                             << "Dentist tomorrow"
                             << "Tue 15 Dec 2026 · 12:00 AM — Dentist";
    QTest::newRow("no day") << "en_US"
                            << "Buy milk #home"
                            << "No day · Home — Buy milk";
    QTest::newRow("new category") << "en_US"
                                  << "Buy milk #Shop"
                                  << "No day · Shop (new category) — Buy milk";
    QTest::newRow("repeat")
        << "en_US"
        << "Standup every weekday 9am until 12/31"
        << "every weekday from Mon 14 Dec 2026 to Thu 31 Dec 2026 (14 days) · 9:00 AM — Standup";
    QTest::newRow("every 2 weeks")
        << "en_US"
        << "Report every 2 weeks on Friday until 1/31"
        << "every 2 weeks on Friday from Fri 18 Dec 2026 to Fri 29 Jan 2027 (4 days) · 12:00 AM — Report";
    QTest::newRow("monthly") << "en_US"
                             << "Rent every month on the 1st until 3/1"
                             << "every month on the 1st from Fri 1 Jan 2027 to Mon 1 Mar 2027 (3 days) · "
                                "12:00 AM — Rent";
    QTest::newRow("refused") << "en_US"
                             << "Party 30 February"
                             << "There is no such day: 30 February";
    QTest::newRow("German") << "de_DE"
                            << "Zahnarzt morgen 15 Uhr #Gesundheit !"
                            << "Di. 15 Dez. 2026 · 15:00 · Gesundheit · alarm — Zahnarzt";
}

// A refused phrase's summary is expected to be its refusal message alone.
void QuickAddTest::summary() {
    QFETCH(QString, locale);
    QFETCH(QString, phrase);
    useLocale(QLocale(locale));
    QTEST(parseQuickAdd(phrase, categories).summary(), "summary");
}

void QuickAddTest::shortFormatsReadBack_data() {
    QTest::addColumn<QString>("locale");
    // "C" is included alongside the named locales, so the round trip is also checked with the
    // plain C locale's formats.
    for (const char *name : {"en_US", "en_GB", "de_DE", "fr_FR", "es_ES", "it_IT", "nl_NL", "sv_SE", "fi_FI",
                             "pl_PL", "ru_RU", "ja_JP", "ko_KR", "zh_CN", "pt_BR", "cs_CZ", "hu_HU", "C"})
        QTest::newRow(name) << name;
}

// Any day and time written in the short formats and typed back gives the same day and time.
void QuickAddTest::shortFormatsReadBack() {
    QFETCH(QString, locale);
    useLocale(QLocale(locale));
    // A fixed seed makes the same 300 day and time pairs come up on every run, so a failure can be
    // reproduced.
    QRandomGenerator random(20261214);
    for (int i = 0; i < 300; ++i) {
        // bounded(n) returns 0 to n - 1, so days run from 1 January 1950 over about 150 years of
        // 365 days each.
        const QDate day = QDate(1950, 1, 1).addDays(random.bounded(365 * 150));
        // Whole minutes only, with zero seconds, so the parsed time can equal this QTime exactly.
        const QTime time(random.bounded(24), random.bounded(60));
        const QDateTime moment(day, time);
        // The phrase is "Task", then the date, then the time, each in the locale's short pattern,
        // so the text left after parsing must be "Task".
        const QString phrase = QStringLiteral("Task %1 %2")
                                   .arg(formatWithLocalePattern(formats().shortDate, moment),
                                        formatWithLocalePattern(formats().shortTime, moment));
        const QuickAdd made = parseQuickAdd(phrase, categories);
        // The phrase is put before the refusal in the failure message, so the date and time text
        // that could not be read is shown.
        QVERIFY2(!made.refused(), qPrintable(phrase + u' ' + made.refusal));
        // The failure message shows the phrase together with the parsed day, time and text, to
        // tell which of the three did not read back.
        QVERIFY2(made.day == day && made.time == time && made.text == QStringLiteral("Task"),
                 qPrintable(QStringLiteral("%1: %2 %3 \"%4\"")
                                .arg(phrase, made.day.toString(Qt::ISODate),
                                     made.time ? made.time->toString() : QString(), made.text)));
    }
}

void QuickAddTest::longPhrasesAreRefused() {
    useLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Exactly the maximum length is accepted and one character more is refused. A run of 'x' holds
    // no date, time or other recognised word, so the length is the only thing that can refuse it.
    QVERIFY(!parseQuickAdd(QString(quickAddMaxLength, u'x'), categories).refused());
    QCOMPARE(parseQuickAdd(QString(quickAddMaxLength + 1, u'x'), categories).refusal,
             QStringLiteral("Quick add takes at most 10,000 characters."));
}

// Builds main with a QCoreApplication and no GUI. The moc output is included here because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(QuickAddTest)
#include "tst_quickadd.moc"
