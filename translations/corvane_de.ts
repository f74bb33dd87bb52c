<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AlarmCheck</name>
    <message>
        <source> ... click panel to clear</source>
        <translation> ... zum Löschen auf die Anzeige klicken</translation>
    </message>
    <message>
        <source>&quot; at </source>
        <translation>&quot; um </translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Missed alarm</source>
        <translation>Verpasste Erinnerung</translation>
    </message>
    <message>
        <source> on </source>
        <translation> am </translation>
    </message>
    <message>
        <source>The alarm of &quot;</source>
        <translation>Die Erinnerung von &quot;</translation>
    </message>
    <message>
        <source>&quot; cannot ring: its time &quot;</source>
        <translation>&quot; kann nicht klingeln: Ihre Zeit &quot;</translation>
    </message>
    <message>
        <source>&quot; is not a time of day.</source>
        <translation>&quot; ist keine Uhrzeit.</translation>
    </message>
</context>
<context>
    <name>AlarmMonitor</name>
    <message>
        <source>alarm state</source>
        <translation>Erinnerungsstand</translation>
    </message>
</context>
<context>
    <name>Archive</name>
    <message>
        <source>the wrong number of columns (%1, not %2)</source>
        <translation>die falsche Spaltenzahl (%1 statt %2)</translation>
    </message>
    <message>
        <source>other column titles</source>
        <translation>andere Spaltentitel</translation>
    </message>
    <message>
        <source>its header claims %1 rows, it holds %2</source>
        <translation>ihr Kopf gibt %1 Zeilen an, sie enthält %2</translation>
    </message>
    <message>
        <source>row %1 has no key</source>
        <translation>Zeile %1 hat keinen Schlüssel</translation>
    </message>
    <message>
        <source>Could not archive ... %1 would overwrite %2</source>
        <translation>Archivieren nicht möglich ... %1 würde %2 überschreiben</translation>
    </message>
    <message>
        <source>Archive stored in the files - </source>
        <translation>Archiv gespeichert in den Dateien - </translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>File contains no data or corrupt file </source>
        <translation>Datei enthält keine Daten oder ist beschädigt </translation>
    </message>
    <message>
        <source>%1 is no member of an archive: %2</source>
        <translation>%1 gehört zu keinem Archiv: %2</translation>
    </message>
</context>
<context>
    <name>AutoStart</name>
    <message>
        <source>The start-up entry %1 could not be removed: %2</source>
        <translation>Der Autostart-Eintrag %1 konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>Could not create its folder</source>
        <translation>Der Ordner konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>The start-up entry %1 could not be written: %2</source>
        <translation>Der Autostart-Eintrag %1 konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>Colors</name>
    <message>
        <source>Scroll bar</source>
        <translation>Bildlaufleiste</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Active caption</source>
        <translation>Aktive Titelleiste</translation>
    </message>
    <message>
        <source>Inactive caption</source>
        <translation>Inaktive Titelleiste</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>Window frame</source>
        <translation>Fensterrahmen</translation>
    </message>
    <message>
        <source>Menu text</source>
        <translation>Menütext</translation>
    </message>
    <message>
        <source>Window text</source>
        <translation>Fenstertext</translation>
    </message>
    <message>
        <source>Caption text</source>
        <translation>Titeltext</translation>
    </message>
    <message>
        <source>Active border</source>
        <translation>Aktiver Rahmen</translation>
    </message>
    <message>
        <source>Inactive border</source>
        <translation>Inaktiver Rahmen</translation>
    </message>
    <message>
        <source>Application workspace</source>
        <translation>Arbeitsbereich</translation>
    </message>
    <message>
        <source>Highlight</source>
        <translation>Markierung</translation>
    </message>
    <message>
        <source>Highlight text</source>
        <translation>Markierter Text</translation>
    </message>
    <message>
        <source>Button face</source>
        <translation>Schaltfläche</translation>
    </message>
    <message>
        <source>Button shadow</source>
        <translation>Schaltflächenschatten</translation>
    </message>
    <message>
        <source>Gray text</source>
        <translation>Grauer Text</translation>
    </message>
    <message>
        <source>Button text</source>
        <translation>Schaltflächentext</translation>
    </message>
    <message>
        <source>Inactive caption text</source>
        <translation>Inaktiver Titeltext</translation>
    </message>
    <message>
        <source>Button highlight</source>
        <translation>Schaltflächenlicht</translation>
    </message>
    <message>
        <source>3D dark shadow</source>
        <translation>3D-Schatten dunkel</translation>
    </message>
    <message>
        <source>3D light</source>
        <translation>3D-Licht</translation>
    </message>
    <message>
        <source>Info text</source>
        <translation>Infotext</translation>
    </message>
    <message>
        <source>Info background</source>
        <translation>Infohintergrund</translation>
    </message>
    <message>
        <source>Hot light</source>
        <translation>Verweis</translation>
    </message>
    <message>
        <source>Gradient active caption</source>
        <translation>Verlauf aktive Titelleiste</translation>
    </message>
    <message>
        <source>Gradient inactive caption</source>
        <translation>Verlauf inaktive Titelleiste</translation>
    </message>
    <message>
        <source>Menu highlight</source>
        <translation>Menümarkierung</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsie</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Türkis</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Money green</source>
        <translation>Geldgrün</translation>
    </message>
    <message>
        <source>Sky blue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Creme</translation>
    </message>
    <message>
        <source>Medium gray</source>
        <translation>Mittelgrau</translation>
    </message>
</context>
<context>
    <name>DayCell</name>
    <message>
        <source>Today, </source>
        <translation>Heute, </translation>
    </message>
</context>
<context>
    <name>DayView</name>
    <message>
        <source>Non-Date Oriented Tasks</source>
        <translation>Aufgaben ohne Datum</translation>
    </message>
    <message>
        <source> tasks </source>
        <translation> Aufgaben </translation>
    </message>
</context>
<context>
    <name>EndingPrompter</name>
    <message>
        <source> (No: the program is ending)</source>
        <translation> (Nein: Das Programm wird beendet)</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Could not save %1: %2</source>
        <translation>%1 konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>sie ist leer</translation>
    </message>
    <message>
        <source>it could not be read (%1), so it was left as it is</source>
        <translation>sie konnte nicht gelesen werden (%1) und blieb daher unverändert</translation>
    </message>
    <message>
        <source>category list</source>
        <translation>Kategorienliste</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>it is a link that leads round in a loop</source>
        <translation>sie ist ein Verweis, der im Kreis führt</translation>
    </message>
    <message>
        <source>it is a link to %1, which does not exist</source>
        <translation>sie ist ein Verweis auf %1, das nicht existiert</translation>
    </message>
    <message>
        <source>it is a link to %1, which is outside its folder</source>
        <translation>sie ist ein Verweis auf %1, das außerhalb ihres Ordners liegt</translation>
    </message>
    <message>
        <source>it is a link to %1, which is not a %2</source>
        <translation>sie ist ein Verweis auf %1, das keine %2 ist</translation>
    </message>
    <message>
        <source>task file of its kind</source>
        <translation>Aufgabendatei ihrer Art</translation>
    </message>
    <message>
        <source>; %1 changed on both sides, kept in both versions</source>
        <translation>; %1 auf beiden Seiten geändert, in beiden Fassungen behalten</translation>
    </message>
    <message>
        <source>was left half-written by another program</source>
        <translation>wurde von einem anderen Programm halb geschrieben zurückgelassen</translation>
    </message>
    <message>
        <source>was changed by another program and cannot be read</source>
        <translation>wurde von einem anderen Programm geändert und kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 %2; it was kept as %3 and written again from the tasks here.</source>
        <translation>%1 %2; sie wurde als %3 aufbewahrt und aus den Aufgaben hier neu geschrieben.</translation>
    </message>
    <message>
        <source>%1 was removed by another program; it was written again from the tasks here.</source>
        <translation>%1 wurde von einem anderen Programm entfernt; die Datei wurde aus den Aufgaben hier neu geschrieben.</translation>
    </message>
    <message>
        <source>%1 was changed by another program and is not written: %2.</source>
        <translation>%1 wurde von einem anderen Programm geändert und wird nicht geschrieben: %2.</translation>
    </message>
    <message>
        <source>File contains no data or corrupt file </source>
        <translation>Datei enthält keine Daten oder ist beschädigt </translation>
    </message>
    <message>
        <source>%1 was replaced by another program while it was being saved; </source>
        <translation>%1 wurde beim Speichern von einem anderen Programm ersetzt; </translation>
    </message>
    <message>
        <source>that version could not be kept (%1).</source>
        <translation>diese Fassung konnte nicht aufbewahrt werden (%1).</translation>
    </message>
    <message>
        <source>that version is kept as %1.</source>
        <translation>diese Fassung wird als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>%1 was changed by another program and read again.</source>
        <translation>%1 wurde von einem anderen Programm geändert und neu eingelesen.</translation>
    </message>
    <message>
        <source>%1 were changed by another program and read again.</source>
        <translation>%1 wurden von einem anderen Programm geändert und neu eingelesen.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>Undo starts afresh.</source>
        <translation>Das Rückgängigmachen beginnt von vorn.</translation>
    </message>
    <message>
        <source>File </source>
        <translation>Datei </translation>
    </message>
    <message>
        <source> not found</source>
        <translation> nicht gefunden</translation>
    </message>
</context>
<context>
    <name>HoverSummary</name>
    <message>
        <source>No events</source>
        <translation>Keine Termine</translation>
    </message>
    <message>
        <source> Pending events</source>
        <translation> Offene Termine</translation>
    </message>
    <message>
        <source> Completed events</source>
        <translation> Erledigte Termine</translation>
    </message>
    <message>
        <source>1 task</source>
        <translation>1 Aufgabe</translation>
    </message>
    <message>
        <source>holiday: </source>
        <translation>Feiertag: </translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <translation>
            <numerusform>%n Aufgabe</numerusform>
            <numerusform>%n Aufgaben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not done</source>
        <translation>
            <numerusform>%n nicht erledigt</numerusform>
            <numerusform>%n nicht erledigt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ICalendar</name>
    <message>
        <source>Line %1 (%2): cut at %3 bytes</source>
        <translation>Zeile %1 (%2): bei %3 Bytes gekürzt</translation>
    </message>
    <message>
        <source> was not read to its end: the reading was cancelled.</source>
        <translation> wurde nicht bis zum Ende gelesen: Das Lesen wurde abgebrochen.</translation>
    </message>
    <message>
        <source> nests components more than %1 deep.</source>
        <translation> verschachtelt Komponenten tiefer als %1 Ebenen.</translation>
    </message>
    <message>
        <source> is cut off before its end.</source>
        <translation> ist vor ihrem Ende abgeschnitten.</translation>
    </message>
    <message>
        <source> holds no iCalendar data.</source>
        <translation> enthält keine iCalendar-Daten.</translation>
    </message>
    <message>
        <source>The text</source>
        <translation>Der Text</translation>
    </message>
    <message>
        <source>
(Cut: the text had %1 characters.)</source>
        <translation>
(Gekürzt: Der Text hatte %1 Zeichen.)</translation>
    </message>
    <message>
        <source>Could not read </source>
        <translation>Nicht lesbar: </translation>
    </message>
    <message>
        <source>The file </source>
        <translation>Die Datei </translation>
    </message>
    <message>
        <source> is too large to import.</source>
        <translation> ist zu groß für den Import.</translation>
    </message>
    <message>
        <source>No task will be added.</source>
        <translation>Es wird keine Aufgabe hinzugefügt.</translation>
    </message>
    <message>
        <source> date oriented, </source>
        <translation> mit Datum, </translation>
    </message>
    <message>
        <source> non-date oriented.</source>
        <translation> ohne Datum.</translation>
    </message>
    <message>
        <source> because an equal task already exists.</source>
        <translation>, weil schon eine gleiche Aufgabe besteht.</translation>
    </message>
    <message>
        <source> left out.</source>
        <translation> ausgelassen.</translation>
    </message>
    <message>
        <source>The file holds more than </source>
        <translation>Die Datei enthält mehr als </translation>
    </message>
    <message>
        <source> tasks; the rest is left out.</source>
        <translation> Aufgaben; der Rest wird ausgelassen.</translation>
    </message>
    <message>
        <source> cut, as listed below.</source>
        <translation> gekürzt, wie unten aufgeführt.</translation>
    </message>
    <message>
        <source> longer than </source>
        <translation> länger als </translation>
    </message>
    <message>
        <source> repaired, as listed below.</source>
        <translation> repariert, wie unten aufgeführt.</translation>
    </message>
    <message>
        <source> not understood, as listed below.</source>
        <translation> nicht verstanden, wie unten aufgeführt.</translation>
    </message>
    <message>
        <source>Adding the tasks</source>
        <translation>Die Aufgaben werden hinzugefügt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import iCalendar</source>
        <translation>iCalendar importieren</translation>
    </message>
</context>
<context>
    <name>NamedTask</name>
    <message>
        <source>&quot;%1&quot; was changed or removed meanwhile, by a sync or another program: %2</source>
        <translation>&quot;%1&quot; wurde inzwischen durch einen Abgleich oder ein anderes Programm geändert oder entfernt: %2</translation>
    </message>
</context>
<context>
    <name>PrintSelection</name>
    <message>
        <source>At least one of the DONE, NOT DONE or NON-DATE options must be checked</source>
        <translation>Mindestens eine der Optionen ERLEDIGT, NICHT ERLEDIGT oder OHNE DATUM muss angekreuzt sein</translation>
    </message>
    <message>
        <source>The second date must be AFTER the first date!</source>
        <translation>Das zweite Datum muss NACH dem ersten liegen!</translation>
    </message>
    <message>
        <source>Please choose a category, or uncheck &quot;Selected categories?&quot;</source>
        <translation>Bitte wählen Sie eine Kategorie oder entfernen Sie das Häkchen bei &quot;Ausgewählte Kategorien?&quot;</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Was</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Erinnerung</translation>
    </message>
    <message>
        <source>Non-date</source>
        <translation>Ohne Datum</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>this run offers no category choices from it</source>
        <translation>dieser Lauf bietet daraus keine Kategorien an</translation>
    </message>
    <message>
        <source>the filter hides no category</source>
        <translation>der Filter blendet keine Kategorie aus</translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>
A copy of it was kept as </source>
        <translation>
Eine Kopie davon wurde aufbewahrt als </translation>
    </message>
    <message>
        <source>
No copy of it could be kept (</source>
        <translation>
Es konnte keine Kopie davon aufbewahrt werden (</translation>
    </message>
    <message>
        <source>), so it will not be overwritten until the program starts again.</source>
        <translation>), daher wird sie bis zum nächsten Programmstart nicht überschrieben.</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>QuickAdd</name>
    <message>
        <source>every %1</source>
        <translation>alle %1</translation>
    </message>
    <message>
        <source>every %1 %2s</source>
        <translation>alle %1 %2</translation>
    </message>
    <message>
        <source>No day</source>
        <translation>Kein Tag</translation>
    </message>
    <message>
        <source>%1 from %2 to %3 (%4 days)</source>
        <translation>%1 vom %2 bis %3 (%4 Tage)</translation>
    </message>
    <message>
        <source>%1 (new category)</source>
        <translation>%1 (neue Kategorie)</translation>
    </message>
    <message>
        <source>every weekday</source>
        <translation>jeden Werktag</translation>
    </message>
    <message>
        <source>every </source>
        <translation>jeden </translation>
    </message>
    <message>
        <source> on the </source>
        <translation> am </translation>
    </message>
    <message>
        <source>every year</source>
        <translation>jedes Jahr</translation>
    </message>
    <message>
        <source>There is no such day: %1</source>
        <translation>Diesen Tag gibt es nicht: %1</translation>
    </message>
    <message>
        <source>A repeat can be every 1 to %1 %2.</source>
        <translation>Eine Wiederholung kann alle 1 bis %1 %2 sein.</translation>
    </message>
    <message>
        <source>A yearly repeat is every year.</source>
        <translation>Eine jährliche Wiederholung ist jedes Jahr.</translation>
    </message>
    <message>
        <source>Quick add takes at most %1 characters.</source>
        <translation>Die Schnelleingabe nimmt höchstens %1 Zeichen an.</translation>
    </message>
    <message>
        <source>An alarm needs a time, such as 3pm.</source>
        <translation>Eine Erinnerung braucht eine Uhrzeit, etwa 15 Uhr.</translation>
    </message>
    <message>
        <source>Type what the task is, too.</source>
        <translation>Geben Sie auch ein, worum es bei der Aufgabe geht.</translation>
    </message>
    <message>
        <source>Which category: #%1 or #%2?</source>
        <translation>Welche Kategorie: #%1 oder #%2?</translation>
    </message>
    <message>
        <source>#%1 could be %2 or %3: type more of it.</source>
        <translation>#%1 könnte %2 oder %3 sein: Geben Sie mehr davon ein.</translation>
    </message>
    <message>
        <source>Which day: &quot;%1&quot; or &quot;%2&quot;?</source>
        <translation>Welcher Tag: &quot;%1&quot; oder &quot;%2&quot;?</translation>
    </message>
    <message>
        <source>Which time: &quot;%1&quot; or &quot;%2&quot;?</source>
        <translation>Welche Uhrzeit: &quot;%1&quot; oder &quot;%2&quot;?</translation>
    </message>
    <message>
        <source>Which repeat: &quot;%1&quot;?</source>
        <translation>Welche Wiederholung: &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>The repeat ends before it starts.</source>
        <translation>Die Wiederholung endet, bevor sie beginnt.</translation>
    </message>
    <message>
        <source>Date range exceeds 20 years!</source>
        <translation>Der Datumsbereich übersteigt 20 Jahre!</translation>
    </message>
    <message>
        <source>The repeat gives no day before its end.</source>
        <translation>Die Wiederholung ergibt vor ihrem Ende keinen Tag.</translation>
    </message>
    <message>
        <source>Quick add</source>
        <translation>Schnelleingabe</translation>
    </message>
</context>
<context>
    <name>Repeat</name>
    <message>
        <source>Repeating event for </source>
        <translation>Wiederkehrender Termin für </translation>
    </message>
</context>
<context>
    <name>Routines</name>
    <message>
        <source>it is not a plain file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message>
        <source>1 mon</source>
        <translation>1 Mon.</translation>
    </message>
    <message numerus="yes">
        <source>%n mons</source>
        <translation>
            <numerusform>%n Mon.</numerusform>
            <numerusform>%n Mon.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days ago</source>
        <translation>
            <numerusform>vor %n Tag</numerusform>
            <numerusform>vor %n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n wks</source>
        <translation>
            <numerusform>%n Wo.</numerusform>
            <numerusform>%n Wo.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n yrs</source>
        <translation>
            <numerusform>%n J.</numerusform>
            <numerusform>%n J.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 ago</source>
        <translation>vor %1</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>the settings file cannot be written</source>
        <translation>die Einstellungsdatei kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the settings file is malformed</source>
        <translation>die Einstellungsdatei ist fehlerhaft</translation>
    </message>
</context>
<context>
    <name>Speller</name>
    <message>
        <source>word list</source>
        <translation>Wortliste</translation>
    </message>
</context>
<context>
    <name>Sync</name>
    <message>
        <source>The server named a resource outside the calendar; Corvane leaves it alone.</source>
        <translation>Der Server nannte eine Ressource außerhalb des Kalenders; Corvane lässt sie unberührt.</translation>
    </message>
    <message>
        <source>Corvane does not send a request to %1: it is not on the account&apos;s server %2.</source>
        <translation>Corvane sendet keine Anfrage an %1: Es liegt nicht auf dem Server %2 des Kontos.</translation>
    </message>
    <message>
        <source>The server %1 does not answer: %2</source>
        <translation>Der Server %1 antwortet nicht: %2</translation>
    </message>
    <message>
        <source>The certificate of %1 is not trusted (SHA-256 fingerprint %2).</source>
        <translation>Dem Zertifikat von %1 wird nicht vertraut (SHA-256-Fingerabdruck %2).</translation>
    </message>
    <message>
        <source>The server refused the user name or password.</source>
        <translation>Der Server hat Benutzername oder Passwort abgelehnt.</translation>
    </message>
    <message>
        <source>The server does not allow this account to change %1.</source>
        <translation>Der Server erlaubt diesem Konto nicht, %1 zu ändern.</translation>
    </message>
    <message>
        <source>The server has no %1.</source>
        <translation>Der Server hat kein %1.</translation>
    </message>
    <message>
        <source>The server answered %1 to a request for %2.</source>
        <translation>Der Server antwortete %1 auf eine Anfrage nach %2.</translation>
    </message>
    <message>
        <source>The server points to &quot;%1&quot;, which is not on %2; Corvane does not follow it.</source>
        <translation>Der Server verweist auf &quot;%1&quot;, das nicht auf %2 liegt; Corvane folgt dem nicht.</translation>
    </message>
    <message>
        <source>The server names no calendar home for this user.</source>
        <translation>Der Server nennt für diesen Benutzer kein Kalenderverzeichnis.</translation>
    </message>
    <message>
        <source>No CalDAV calendars were found at %1.</source>
        <translation>Unter %1 wurden keine CalDAV-Kalender gefunden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a server address.</source>
        <translation>&quot;%1&quot; ist keine Serveradresse.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an http or https address.</source>
        <translation>&quot;%1&quot; ist keine http- oder https-Adresse.</translation>
    </message>
    <message>
        <source>No CalDAV account is set up for these tasks.</source>
        <translation>Für diese Aufgaben ist kein CalDAV-Konto eingerichtet.</translation>
    </message>
    <message>
        <source>The keyring holds no password for %1.</source>
        <translation>Der Schlüsselbund enthält kein Passwort für %1.</translation>
    </message>
    <message>
        <source>The keyring could not be asked for the password of %1 (%2).</source>
        <translation>Der Schlüsselbund konnte nicht nach dem Passwort für %1 gefragt werden (%2).</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The sync state %1 is damaged: %2</source>
        <translation>Der Abgleichstand %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <source>sync state</source>
        <translation>Abgleichstand</translation>
    </message>
    <message>
        <source>just now</source>
        <translation>gerade eben</translation>
    </message>
    <message>
        <source>Syncing…</source>
        <translation>Gleiche ab…</translation>
    </message>
    <message>
        <source>Synced </source>
        <translation>Abgeglichen </translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Offline: </source>
        <translation>Offline: </translation>
    </message>
    <message>
        <source>Sync failed: </source>
        <translation>Abgleich fehlgeschlagen: </translation>
    </message>
</context>
<context>
    <name>TableExport</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Save as an HTML file</source>
        <translation>Als HTML-Datei speichern</translation>
    </message>
    <message>
        <source>HTM files (*.htm);;All files (*.*)</source>
        <translation>HTM-Dateien (*.htm);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Save as comma-delimited</source>
        <translation>Kommagetrennt speichern</translation>
    </message>
    <message>
        <source>Text files (*.txt);;Comma Separated (*.csv);;All files (*.*)</source>
        <translation>Textdateien (*.txt);;Kommagetrennt (*.csv);;Alle Dateien (*.*)</translation>
    </message>
</context>
<context>
    <name>TablePrint</name>
    <message>
        <source>Tasks for ALL dates</source>
        <translation>Aufgaben für ALLE Tage</translation>
    </message>
    <message>
        <source>Non Date Oriented Tasks</source>
        <translation>Aufgaben ohne Datum</translation>
    </message>
    <message>
        <source>Completed Tasks</source>
        <translation>Erledigte Aufgaben</translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>Feiertage</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>Could not print to %1</source>
        <translation>Drucken auf %1 nicht möglich</translation>
    </message>
</context>
<context>
    <name>TaskMoves</name>
    <message>
        <source>Really move task between grids?  You will lose the Time and Alarm fields.</source>
        <translation>Aufgabe wirklich in die andere Liste verschieben?  Zeit und Erinnerung gehen dabei verloren.</translation>
    </message>
    <message>
        <source>Really move task between grids?</source>
        <translation>Aufgabe wirklich in die andere Liste verschieben?</translation>
    </message>
</context>
<context>
    <name>TaskRules</name>
    <message>
        <source>Task: </source>
        <translation>Aufgabe: </translation>
    </message>
    <message>
        <source>Really delete &quot;</source>
        <translation>Wirklich löschen: &quot;</translation>
    </message>
    <message>
        <source>There is nothing to edit</source>
        <translation>Es gibt nichts zu bearbeiten</translation>
    </message>
    <message>
        <source>Task already marked as complete</source>
        <translation>Aufgabe ist schon als erledigt markiert</translation>
    </message>
</context>
<context>
    <name>TaskStore</name>
    <message>
        <source>Cannot redo &quot;%1&quot;: a sync has changed its task since.</source>
        <translation>&quot;%1&quot; kann nicht wiederhergestellt werden: Ein Abgleich hat die Aufgabe inzwischen geändert.</translation>
    </message>
    <message>
        <source>Cannot undo &quot;%1&quot;: a sync has changed its task since.</source>
        <translation>&quot;%1&quot; kann nicht rückgängig gemacht werden: Ein Abgleich hat die Aufgabe inzwischen geändert.</translation>
    </message>
    <message>
        <source>Change tasks</source>
        <translation>Aufgaben ändern</translation>
    </message>
</context>
<context>
    <name>TaskTable</name>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Was</translation>
    </message>
    <message>
        <source>Done?</source>
        <translation>Erledigt?</translation>
    </message>
    <message>
        <source>Alarm?</source>
        <translation>Erinnerung?</translation>
    </message>
    <message>
        <source>Comp Date</source>
        <translation>Erledigt am</translation>
    </message>
    <message>
        <source>Orig Date</source>
        <translation>Ursprünglich am</translation>
    </message>
    <message>
        <source>Comp Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Holiday name</source>
        <translation>Feiertag</translation>
    </message>
    <message>
        <source>Mo #</source>
        <translation>Mon. Nr.</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Day of month</source>
        <translation>Tag im Monat</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>TextSearch</name>
    <message>
        <source>No more tasks contain &quot;</source>
        <translation>Keine weiteren Aufgaben enthalten &quot;</translation>
    </message>
    <message>
        <source>Could not find &quot;</source>
        <translation>Konnte &quot;</translation>
    </message>
    <message>
        <source>&quot; in any calendar task. </source>
        <translation>&quot; in keiner Kalenderaufgabe finden. </translation>
    </message>
    <message>
        <source>Search reset to first task date</source>
        <translation>Suche beginnt wieder beim ersten Aufgabendatum</translation>
    </message>
    <message>
        <source>Search reset to last task date</source>
        <translation>Suche beginnt wieder beim letzten Aufgabendatum</translation>
    </message>
</context>
<context>
    <name>UpdateReminder</name>
    <message>
        <source>This version is over a year old.  Check </source>
        <translation>Diese Version ist über ein Jahr alt.  Sehen Sie auf </translation>
    </message>
    <message>
        <source> for updates</source>
        <translation> nach Aktualisierungen</translation>
    </message>
</context>
<context>
    <name>corvane::AboutDialog</name>
    <message>
        <source>How to contact us</source>
        <translation>So erreichen Sie uns</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Version 2.1</source>
        <translation>Version 2.1</translation>
    </message>
    <message>
        <source>Do you have the latest version?  Click the link to find out.</source>
        <translation>Haben Sie die neueste Version?  Klicken Sie auf den Link, um es herauszufinden.</translation>
    </message>
    <message>
        <source>Couldn&apos;t open web browser for home page</source>
        <translation>Der Webbrowser für die Homepage konnte nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>corvane::AlarmController</name>
    <message>
        <source>Hide calendar</source>
        <translation>Kalender ausblenden</translation>
    </message>
    <message>
        <source>Hi&amp;de</source>
        <translation>A&amp;usblenden</translation>
    </message>
</context>
<context>
    <name>corvane::AlarmPanel</name>
    <message>
        <source>Right click to snooze, or press 1 (5 minutes), 2 (15 minutes) or 3 (1 hour)</source>
        <translation>Rechtsklick zum Schlummern, oder 1 (5 Minuten), 2 (15 Minuten) oder 3 (1 Stunde) drücken</translation>
    </message>
    <message>
        <source>Snooze 5 minutes</source>
        <translation>5 Minuten schlummern</translation>
    </message>
    <message>
        <source>Snooze 15 minutes</source>
        <translation>15 Minuten schlummern</translation>
    </message>
    <message>
        <source>Snooze 1 hour</source>
        <translation>1 Stunde schlummern</translation>
    </message>
</context>
<context>
    <name>corvane::CalendarPane</name>
    <message>
        <source>&amp;Next Highlighted Task</source>
        <translation>&amp;Nächste markierte Aufgabe</translation>
    </message>
    <message>
        <source>&amp;Prior Highlighted Task</source>
        <translation>&amp;Vorherige markierte Aufgabe</translation>
    </message>
    <message>
        <source>&amp;Today</source>
        <translation>&amp;Heute</translation>
    </message>
    <message>
        <source>Next &amp;Month</source>
        <translation>Nächster &amp;Monat</translation>
    </message>
    <message>
        <source>Next &amp;Year</source>
        <translation>Nächstes &amp;Jahr</translation>
    </message>
    <message>
        <source>P&amp;rior Month</source>
        <translation>Vorheriger M&amp;onat</translation>
    </message>
    <message>
        <source>Prior Y&amp;ear</source>
        <translation>Vorheriges J&amp;ahr</translation>
    </message>
</context>
<context>
    <name>corvane::ColorCombo</name>
    <message>
        <source>Custom…</source>
        <translation>Eigene…</translation>
    </message>
</context>
<context>
    <name>corvane::ColorPanel</name>
    <message>
        <source>%1 colors</source>
        <translation>Farben: %1</translation>
    </message>
</context>
<context>
    <name>corvane::CompletedTasksWindow</name>
    <message>
        <source>Completed Tasks</source>
        <translation>Erledigte Aufgaben</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>COMPLETION NOTES</source>
        <translation>NOTIZEN ZUR ERLEDIGUNG</translation>
    </message>
    <message>
        <source>Edit completion notes</source>
        <translation>Notizen zur Erledigung bearbeiten</translation>
    </message>
    <message>
        <source>Really delete?</source>
        <translation>Wirklich löschen?</translation>
    </message>
    <message>
        <source>it was not deleted.</source>
        <translation>sie wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>Delete completed task</source>
        <translation>Erledigte Aufgabe löschen</translation>
    </message>
    <message>
        <source>Really clear out ALL completed tasks?</source>
        <translation>Wirklich ALLE erledigten Aufgaben löschen?</translation>
    </message>
    <message>
        <source>Clear completed tasks</source>
        <translation>Erledigte Aufgaben leeren</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>&amp;HTML Format</source>
        <translation>&amp;HTML-Format</translation>
    </message>
    <message>
        <source>&amp;Comma-Delimited</source>
        <translation>&amp;Kommagetrennt</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Delete row</source>
        <translation>Zeile &amp;löschen</translation>
    </message>
    <message>
        <source>WHAT</source>
        <translation>WAS</translation>
    </message>
</context>
<context>
    <name>corvane::DateBox</name>
    <message>
        <source>&quot;%1&quot; is out of range. Type a date from %2 to %3</source>
        <translation>&quot;%1&quot; liegt außerhalb des Bereichs. Geben Sie ein Datum von %2 bis %3 ein</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no date. Type a date such as %2</source>
        <translation>&quot;%1&quot; ist kein Datum. Geben Sie ein Datum wie %2 ein</translation>
    </message>
</context>
<context>
    <name>corvane::DateNavigator</name>
    <message>
        <source>Prior year</source>
        <translation>Vorheriges Jahr</translation>
    </message>
    <message>
        <source>Prior month</source>
        <translation>Vorheriger Monat</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>Next year</source>
        <translation>Nächstes Jahr</translation>
    </message>
</context>
<context>
    <name>corvane::DayColorDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Set Color</source>
        <translation>Farbe festlegen</translation>
    </message>
    <message>
        <source>ForeGround</source>
        <translation>Vordergrund</translation>
    </message>
    <message>
        <source>BackGround</source>
        <translation>Hintergrund</translation>
    </message>
</context>
<context>
    <name>corvane::DesktopNotifier</name>
    <message>
        <source>Snooze 5 minutes</source>
        <translation>5 Minuten schlummern</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>corvane::DragDrop</name>
    <message>
        <source>it was not moved.</source>
        <translation>sie wurde nicht verschoben.</translation>
    </message>
    <message>
        <source>Move task</source>
        <translation>Aufgabe verschieben</translation>
    </message>
    <message>
        <source>Really move task?</source>
        <translation>Aufgabe wirklich verschieben?</translation>
    </message>
</context>
<context>
    <name>corvane::FilterDialog</name>
    <message>
        <source>Task Filters : Off</source>
        <translation>Aufgabenfilter : Aus</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Alle</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>&amp;Keine</translation>
    </message>
    <message>
        <source>&amp;Done items</source>
        <translation>&amp;Erledigte Einträge</translation>
    </message>
    <message>
        <source>   &amp;Not done items</source>
        <translation>   &amp;Nicht erledigte Einträge</translation>
    </message>
    <message>
        <source>&amp;Done Items</source>
        <translation>&amp;Erledigte Einträge</translation>
    </message>
    <message>
        <source>&amp;Not Done Items</source>
        <translation>&amp;Nicht erledigte Einträge</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Task Filters</source>
        <translation>Aufgabenfilter</translation>
    </message>
    <message>
        <source>&amp;Categories</source>
        <translation>&amp;Kategorien</translation>
    </message>
    <message>
        <source>Select all categories</source>
        <translation>Alle Kategorien auswählen</translation>
    </message>
    <message>
        <source>Clear all categories</source>
        <translation>Alle Kategorien abwählen</translation>
    </message>
    <message>
        <source>Could not save the filter settings: %1</source>
        <translation>Die Filtereinstellungen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Task Filters : On</source>
        <translation>Aufgabenfilter : Ein</translation>
    </message>
</context>
<context>
    <name>corvane::FindDialog</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Suchen nach:</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Aufwärts</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>&amp;Abwärts</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>corvane::HolidayCommands</name>
    <message>
        <source>&amp;Holidays</source>
        <translation>&amp;Feiertage</translation>
    </message>
    <message>
        <source>Holidays</source>
        <translation>Feiertage</translation>
    </message>
</context>
<context>
    <name>corvane::HolidayImportDialog</name>
    <message>
        <source>Import International Holidays</source>
        <translation>Internationale Feiertage importieren</translation>
    </message>
    <message>
        <source>Hint: Drag mouse or Ctrl-Click to select multiple entries</source>
        <translation>Tipp: Mit gezogener Maus oder Strg-Klick mehrere Einträge auswählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Nothing selected!  Click on holiday(s) above to select.</source>
        <translation>Nichts ausgewählt!  Klicken Sie oben auf Feiertage, um sie auszuwählen.</translation>
    </message>
</context>
<context>
    <name>corvane::HolidayListDialog</name>
    <message>
        <source>Holidays</source>
        <translation>Feiertage</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;International</source>
        <translation>&amp;International</translation>
    </message>
    <message>
        <source>Import International holidays</source>
        <translation>Internationale Feiertage importieren</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Sort holidays</source>
        <translation>Feiertage sortieren</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Add holiday</source>
        <translation>Feiertag hinzufügen</translation>
    </message>
    <message>
        <source>Nothing to edit</source>
        <translation>Nichts zu bearbeiten</translation>
    </message>
    <message>
        <source>Edit holiday</source>
        <translation>Feiertag bearbeiten</translation>
    </message>
    <message>
        <source>Really delete &quot;%1&quot;?</source>
        <translation>&quot;%1&quot; wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete holiday</source>
        <translation>Feiertag löschen</translation>
    </message>
    <message>
        <source>Import holidays</source>
        <translation>Feiertage importieren</translation>
    </message>
    <message>
        <source>Move holiday</source>
        <translation>Feiertag verschieben</translation>
    </message>
</context>
<context>
    <name>corvane::HolidayRuleEditor</name>
    <message>
        <source>Edit Holiday</source>
        <translation>Feiertag bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Specific day of month</source>
        <translation>&amp;Fester Tag im Monat</translation>
    </message>
    <message>
        <source>&amp;Floating day of month</source>
        <translation>&amp;Beweglicher Tag im Monat</translation>
    </message>
    <message>
        <source>&amp;Holiday name</source>
        <translation>Name des &amp;Feiertags</translation>
    </message>
    <message>
        <source>&amp;Month</source>
        <translation>&amp;Monat</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>corvane::IcalImportDialog</name>
    <message>
        <source>Import iCalendar</source>
        <translation>iCalendar importieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>corvane::InterchangeCommands</name>
    <message>
        <source>iCalendar files (*.ics);;All files (*)</source>
        <translation>iCalendar-Dateien (*.ics);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>&amp;iCalendar Format…</source>
        <translation>&amp;iCalendar-Format…</translation>
    </message>
    <message>
        <source>&amp;Import iCalendar…</source>
        <translation>&amp;iCalendar importieren…</translation>
    </message>
    <message>
        <source>Save as an iCalendar file</source>
        <translation>Als iCalendar-Datei speichern</translation>
    </message>
    <message>
        <source>Import iCalendar</source>
        <translation>iCalendar importieren</translation>
    </message>
    <message>
        <source>The file would add %1 tasks here in one import. Add them all?</source>
        <translation>Die Datei würde hier mit einem Import %1 Aufgaben hinzufügen. Alle hinzufügen?</translation>
    </message>
    <message>
        <source>Reading </source>
        <translation>Lese </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>corvane::MainOutput</name>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>&amp;HTML Format</source>
        <translation>&amp;HTML-Format</translation>
    </message>
    <message>
        <source>&amp;Comma-Delimited Format</source>
        <translation>&amp;Kommagetrenntes Format</translation>
    </message>
    <message>
        <source>&amp;Comma Delimited Format</source>
        <translation>&amp;Kommagetrenntes Format</translation>
    </message>
    <message>
        <source>P&amp;ublish Calendar as Web Page</source>
        <translation>Kalender als &amp;Webseite veröffentlichen</translation>
    </message>
    <message>
        <source>Publish calendar as web page</source>
        <translation>Kalender als Webseite veröffentlichen</translation>
    </message>
</context>
<context>
    <name>corvane::MainSync</name>
    <message>
        <source>&amp;Sync…</source>
        <translation>Ab&amp;gleich…</translation>
    </message>
    <message>
        <source>Sync &amp;Now</source>
        <translation>&amp;Jetzt abgleichen</translation>
    </message>
    <message>
        <source>Could not read %1 Its tasks are kept as they were.</source>
        <translation>%1 konnte nicht gelesen werden. Ihre Aufgaben bleiben, wie sie waren.</translation>
    </message>
    <message>
        <source>The calendar would add %1 tasks here in one sync. Add them all?</source>
        <translation>Der Kalender würde hier mit einem Abgleich %1 Aufgaben hinzufügen. Alle hinzufügen?</translation>
    </message>
    <message>
        <source>A task was changed here and on the server: both versions are kept.</source>
        <translation>Eine Aufgabe wurde hier und auf dem Server geändert: Beide Fassungen bleiben erhalten.</translation>
    </message>
</context>
<context>
    <name>corvane::MainWindow</name>
    <message>
        <source>Couldn&apos;t open web browser for help. The help page is &quot;%1&quot;.</source>
        <translation>Der Webbrowser für die Hilfe konnte nicht geöffnet werden. Die Hilfeseite ist &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Couldn&apos;t open web browser for home page</source>
        <translation>Der Webbrowser für die Homepage konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Today is </source>
        <translation>Heute ist </translation>
    </message>
    <message>
        <source>Goto today</source>
        <translation>Zu heute</translation>
    </message>
    <message>
        <source>Filter tasks</source>
        <translation>Aufgaben filtern</translation>
    </message>
    <message>
        <source>View Completed Tasks</source>
        <translation>Erledigte Aufgaben anzeigen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About Corvane</source>
        <translation>Über Corvane</translation>
    </message>
    <message>
        <source>Print date tasks</source>
        <translation>Aufgaben mit Datum drucken</translation>
    </message>
    <message>
        <source>Print tasks</source>
        <translation>Aufgaben drucken</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>Ei&amp;nstellungen</translation>
    </message>
    <message>
        <source>&amp;View Completed Tasks</source>
        <translation>E&amp;rledigte Aufgaben anzeigen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>F&amp;ilters</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;4-month Calendars Width</source>
        <translation>&amp;Breite der vier Monatskalender</translation>
    </message>
    <message>
        <source>&amp;Day to Non-Day Events</source>
        <translation>&amp;Tagesaufgaben zu Aufgaben ohne Datum</translation>
    </message>
    <message>
        <source>Daily &amp;Events/Notes</source>
        <translation>Tagesaufgaben/&amp;Notizen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>Halvering Home &amp;Page</source>
        <translation>Halvering-Home&amp;page</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;HTML Format</source>
        <translation>&amp;HTML-Format</translation>
    </message>
    <message>
        <source>&amp;CSV Format</source>
        <translation>&amp;CSV-Format</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>&amp;All Date Oriented Tasks</source>
        <translation>&amp;Alle Aufgaben mit Datum</translation>
    </message>
    <message>
        <source>&amp;Non Date Oriented Tasks</source>
        <translation>Aufgaben &amp;ohne Datum</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Navigate</source>
        <translation>&amp;Navigieren</translation>
    </message>
    <message>
        <source>&amp;Resize</source>
        <translation>&amp;Größe</translation>
    </message>
    <message>
        <source>He&amp;lp</source>
        <translation>Hi&amp;lfe</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xportieren</translation>
    </message>
    <message>
        <source>Tasks for </source>
        <translation>Aufgaben für </translation>
    </message>
    <message>
        <source>Date Oriented Tasks</source>
        <translation>Aufgaben mit Datum</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Non-Date Oriented Tasks</source>
        <translation>Aufgaben ohne Datum</translation>
    </message>
    <message>
        <source>Sort tasks</source>
        <translation>Aufgaben sortieren</translation>
    </message>
    <message>
        <source>Edit notes</source>
        <translation>Notizen bearbeiten</translation>
    </message>
    <message>
        <source>your notes are kept as a task of its own.</source>
        <translation>Ihre Notizen werden als eigene Aufgabe behalten.</translation>
    </message>
    <message>
        <source>F&amp;ILTERS ON</source>
        <translation>&amp;FILTER AN</translation>
    </message>
    <message>
        <source>Saving the task files...</source>
        <translation>Die Aufgabendateien werden gespeichert...</translation>
    </message>
</context>
<context>
    <name>corvane::MaintenanceCommands</name>
    <message>
        <source>Archive Backup (*.arb);;All Files (*)</source>
        <translation>Archivsicherung (*.arb);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>Su&amp;chen</translation>
    </message>
    <message>
        <source>Find text in date oriented task</source>
        <translation>Text in Aufgaben mit Datum suchen</translation>
    </message>
    <message>
        <source>&amp;Archive current data</source>
        <translation>&amp;Aktuelle Daten archivieren</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archivieren</translation>
    </message>
    <message>
        <source>&amp;Restore old data</source>
        <translation>Alte Daten wieder&amp;herstellen</translation>
    </message>
    <message>
        <source>&amp;Clear all data</source>
        <translation>Alle Daten &amp;löschen</translation>
    </message>
    <message>
        <source>Save Archive</source>
        <translation>Archiv speichern</translation>
    </message>
    <message>
        <source>Restore Archive</source>
        <translation>Archiv wiederherstellen</translation>
    </message>
    <message>
        <source>Could not restore ... %1: %2</source>
        <translation>Wiederherstellen nicht möglich ... %1: %2</translation>
    </message>
    <message>
        <source>Could not load up the archive ... must be corrupt
</source>
        <translation>Das Archiv konnte nicht geladen werden ... es ist wohl beschädigt
</translation>
    </message>
    <message>
        <source>Restore old data</source>
        <translation>Alte Daten wiederherstellen</translation>
    </message>
    <message>
        <source>Restored the tasks of %1. Ctrl+Z undoes it.</source>
        <translation>Die Aufgaben von %1 wurden wiederhergestellt. Strg+Z macht es rückgängig.</translation>
    </message>
    <message>
        <source>Clear all data</source>
        <translation>Alle Daten löschen</translation>
    </message>
    <message>
        <source>Cleared the selected tasks. Ctrl+Z undoes it.</source>
        <translation>Die ausgewählten Aufgaben wurden gelöscht. Strg+Z macht es rückgängig.</translation>
    </message>
</context>
<context>
    <name>corvane::OptionsDialog</name>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Testen</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>Program Options</source>
        <translation>Programmeinstellungen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Screen Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Alarm settings</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Verschiedenes</translation>
    </message>
    <message>
        <source>Use Sh&amp;adows on Title captions</source>
        <translation>&amp;Schatten für Überschriften</translation>
    </message>
    <message>
        <source>&amp;Strike-out done events?</source>
        <translation>Erledigte Termine &amp;durchstreichen?</translation>
    </message>
    <message>
        <source>Like this</source>
        <translation>So wie hier</translation>
    </message>
    <message>
        <source>Color calendar dates</source>
        <translation>Kalendertage einfärben</translation>
    </message>
    <message>
        <source>&amp;Done Items</source>
        <translation>&amp;Erledigte Einträge</translation>
    </message>
    <message>
        <source>&amp;Not-done items</source>
        <translation>&amp;Nicht erledigte Einträge</translation>
    </message>
    <message>
        <source>&amp;Holidays</source>
        <translation>&amp;Feiertage</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Not Done</source>
        <translation>Nicht erledigt</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>Feiertag</translation>
    </message>
    <message>
        <source>Click on a color to change</source>
        <translation>Zum Ändern auf eine Farbe klicken</translation>
    </message>
    <message>
        <source>Week starts on which day? </source>
        <translation>Mit welchem Tag beginnt die Woche? </translation>
    </message>
    <message>
        <source>S&amp;unday</source>
        <translation>S&amp;onntag</translation>
    </message>
    <message>
        <source>&amp;Monday</source>
        <translation>&amp;Montag</translation>
    </message>
    <message>
        <source>Sa&amp;turday</source>
        <translation>Sa&amp;mstag</translation>
    </message>
    <message>
        <source>Calendar Font</source>
        <translation>Kalenderschrift</translation>
    </message>
    <message>
        <source>Grid Font</source>
        <translation>Listenschrift</translation>
    </message>
    <message>
        <source>Height of grid row:</source>
        <translation>Zeilenhöhe der Listen:</translation>
    </message>
    <message>
        <source>Set color for DONE tasks</source>
        <translation>Farbe für ERLEDIGTE Aufgaben</translation>
    </message>
    <message>
        <source>Set color for NOT DONE tasks</source>
        <translation>Farbe für NICHT ERLEDIGTE Aufgaben</translation>
    </message>
    <message>
        <source>Set color for Holidays</source>
        <translation>Farbe für Feiertage</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Play alarm file?</source>
        <translation>Erinnerungston &amp;abspielen?</translation>
    </message>
    <message>
        <source>&amp;Repeat alarm?</source>
        <translation>Erinnerung &amp;wiederholen?</translation>
    </message>
    <message>
        <source>&amp;Wav File:</source>
        <translation>&amp;Wav-Datei:</translation>
    </message>
    <message>
        <source>S&amp;ound alarm</source>
        <translation>Erinnerungs&amp;ton</translation>
    </message>
    <message>
        <source>minutes ahead of scheduled event</source>
        <translation>Minuten vor dem geplanten Termin</translation>
    </message>
    <message>
        <source>On New Tasks </source>
        <translation>Bei neuen Aufgaben </translation>
    </message>
    <message>
        <source>&amp;Default category</source>
        <translation>&amp;Standardkategorie</translation>
    </message>
    <message>
        <source>Ask for confirmation when </source>
        <translation>Nachfragen beim </translation>
    </message>
    <message>
        <source>D&amp;eleting tasks/holidays</source>
        <translation>&amp;Löschen von Aufgaben/Feiertagen</translation>
    </message>
    <message>
        <source>D&amp;rag/dropping from grids to grid or calendar</source>
        <translation>&amp;Ziehen aus Listen in eine Liste oder den Kalender</translation>
    </message>
    <message>
        <source>When Corvane starts up </source>
        <translation>Beim Start von Corvane </translation>
    </message>
    <message>
        <source>&amp;Start in system tray, main screen is bypassed</source>
        <translation>Im &amp;Systembereich starten, ohne Hauptfenster</translation>
    </message>
    <message>
        <source>&amp;Corvane placed in system tray on reboot</source>
        <translation>&amp;Corvane beim Neustart im Systembereich ablegen</translation>
    </message>
    <message>
        <source>When mouse is moved over the calendars </source>
        <translation>Wenn die Maus über die Kalender fährt </translation>
    </message>
    <message>
        <source>Display a &amp;popup summary of events </source>
        <translation>Eine &amp;Übersicht der Termine einblenden </translation>
    </message>
    <message>
        <source>The options could not be saved: %1.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: %1.</translation>
    </message>
    <message>
        <source>Sound Files</source>
        <translation>Tondateien</translation>
    </message>
    <message>
        <source>Wav sound files (*.wav);;All files (*)</source>
        <translation>Wav-Tondateien (*.wav);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>corvane::PickListEditor</name>
    <message>
        <source>Edit Combo Box</source>
        <translation>Auswahlliste bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>&amp;Leeren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Quick Pick</source>
        <translation>Schnelleintrag</translation>
    </message>
    <message>
        <source>New Quick Pick</source>
        <translation>Neuer Schnelleintrag</translation>
    </message>
    <message>
        <source>Select one or more items</source>
        <translation>Einen oder mehrere Einträge auswählen</translation>
    </message>
    <message>
        <source>Really clear out list?</source>
        <translation>Liste wirklich leeren?</translation>
    </message>
</context>
<context>
    <name>corvane::PrintSelectionDialog</name>
    <message>
        <source>Print tasks</source>
        <translation>Aufgaben drucken</translation>
    </message>
    <message>
        <source>From this date (inclusive)</source>
        <translation>Ab diesem Datum (einschließlich)</translation>
    </message>
    <message>
        <source>Through date (inclusive)</source>
        <translation>Bis zu diesem Datum (einschließlich)</translation>
    </message>
    <message>
        <source>Not Done tasks?</source>
        <translation>Nicht erledigte Aufgaben?</translation>
    </message>
    <message>
        <source>Done tasks?</source>
        <translation>Erledigte Aufgaben?</translation>
    </message>
    <message>
        <source>Non-Date tasks?</source>
        <translation>Aufgaben ohne Datum?</translation>
    </message>
    <message>
        <source>Selected categories?</source>
        <translation>Ausgewählte Kategorien?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>1 - High</source>
        <translation>1 - Hoch</translation>
    </message>
    <message>
        <source>2 - Medium</source>
        <translation>2 - Mittel</translation>
    </message>
    <message>
        <source>3 - Low</source>
        <translation>3 - Niedrig</translation>
    </message>
    <message>
        <source>4 - Don&apos;t Care</source>
        <translation>4 - Egal</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source> tasks</source>
        <translation> Aufgaben</translation>
    </message>
    <message>
        <source> All tasks</source>
        <translation> Alle Aufgaben</translation>
    </message>
    <message>
        <source> tasks within a range of dates</source>
        <translation> Aufgaben in einem Datumsbereich</translation>
    </message>
</context>
<context>
    <name>corvane::QuickAddBox</name>
    <message>
        <source>Quick add</source>
        <translation>Schnelleingabe</translation>
    </message>
    <message>
        <source>Quick add: Dentist tomorrow 3pm #Health !</source>
        <translation>Schnelleingabe: Dentist tomorrow 3pm #Health !</translation>
    </message>
    <message>
        <source>What quick add will make</source>
        <translation>Was die Schnelleingabe anlegen wird</translation>
    </message>
    <message>
        <source>&amp;Quick add…</source>
        <translation>&amp;Schnelleingabe…</translation>
    </message>
</context>
<context>
    <name>corvane::RepeatDialog</name>
    <message>
        <source>Number of dates: </source>
        <translation>Anzahl der Daten: </translation>
    </message>
    <message>
        <source>Repeating event for ...</source>
        <translation>Wiederkehrender Termin für ...</translation>
    </message>
    <message>
        <source>Preview of dates</source>
        <translation>Vorschau der Daten</translation>
    </message>
    <message>
        <source>Click and drag to select multiple dates to delete</source>
        <translation>Klicken und ziehen, um mehrere Daten zum Löschen auszuwählen</translation>
    </message>
    <message>
        <source>Highlight multiple dates then click Delete to remove dates.</source>
        <translation>Mehrere Daten markieren, dann zum Entfernen auf Löschen klicken.</translation>
    </message>
    <message>
        <source>&amp;Preview Selection</source>
        <translation>&amp;Vorschau der Auswahl</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Add multiple reminders</source>
        <translation>Mehrere Erinnerungen hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Start Date</source>
        <translation>&amp;Startdatum</translation>
    </message>
    <message>
        <source>E&amp;nd Date</source>
        <translation>&amp;Enddatum</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>&amp;Week of Month</source>
        <translation>&amp;Woche im Monat</translation>
    </message>
    <message>
        <source>Da&amp;ys of Month</source>
        <translation>Tage im &amp;Monat</translation>
    </message>
    <message>
        <source>W&amp;eekly</source>
        <translation>&amp;Wöchentlich</translation>
    </message>
    <message>
        <source>D&amp;aily</source>
        <translation>&amp;Täglich</translation>
    </message>
    <message>
        <source>Annually</source>
        <translation>Jährlich</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2.</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3.</translation>
    </message>
    <message>
        <source>4th</source>
        <translation>4.</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzter</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>On the</source>
        <translation>Am</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Am</translation>
    </message>
    <message>
        <source>Months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>Avoid Saturdays?</source>
        <translation>Samstage meiden?</translation>
    </message>
    <message>
        <source>Avoid Sundays?</source>
        <translation>Sonntage meiden?</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Wochen</translation>
    </message>
    <message>
        <source>Events are scheduled annually on the starting date above</source>
        <translation>Termine werden jährlich am obigen Startdatum eingetragen</translation>
    </message>
    <message>
        <source>Date range exceeds 20 years!</source>
        <translation>Der Datumsbereich übersteigt 20 Jahre!</translation>
    </message>
    <message>
        <source>No dates were generated.  Check your starting/ending dates and selections.</source>
        <translation>Es wurden keine Daten erzeugt.  Prüfen Sie Start-/Enddatum und Auswahl.</translation>
    </message>
    <message>
        <source>Maximum capacity of listbox reached ... unable to preview all dates.</source>
        <translation>Die Liste ist voll ... es können nicht alle Daten angezeigt werden.</translation>
    </message>
    <message>
        <source>Inserting : </source>
        <translation>Einfügen : </translation>
    </message>
    <message>
        <source>E&amp;very</source>
        <translation>A&amp;lle</translation>
    </message>
    <message numerus="yes">
        <source>Really add %n events to the calendar?</source>
        <translation>
            <numerusform>Wirklich %n Termin in den Kalender eintragen?</numerusform>
            <numerusform>Wirklich %n Termine in den Kalender eintragen?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::RescheduleDialog</name>
    <message>
        <source>Reschedule Task</source>
        <translation>Aufgabe verschieben</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>corvane::SpellCheckDialog</name>
    <message>
        <source>The spelling check is complete.</source>
        <translation>Die Rechtschreibprüfung ist abgeschlossen.</translation>
    </message>
    <message>
        <source>Spell Check</source>
        <translation>Rechtschreibprüfung</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorieren</translation>
    </message>
    <message>
        <source>&amp;Add to dictionary</source>
        <translation>Zum Wörterbuch &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Not in dictionary:</source>
        <translation>Nicht im Wörterbuch:</translation>
    </message>
    <message>
        <source>Change &amp;to:</source>
        <translation>Ändern &amp;in:</translation>
    </message>
    <message>
        <source>&amp;Suggestions:</source>
        <translation>&amp;Vorschläge:</translation>
    </message>
    <message>
        <source>No English spelling dictionary is installed.</source>
        <translation>Es ist kein englisches Wörterbuch installiert.</translation>
    </message>
    <message>
        <source>Add &quot;%1&quot; to the dictionary?</source>
        <translation>&quot;%1&quot; zum Wörterbuch hinzufügen?</translation>
    </message>
</context>
<context>
    <name>corvane::SyncAccountDialog</name>
    <message>
        <source>New calendar</source>
        <translation>Neuer Kalender</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Abgleich</translation>
    </message>
    <message>
        <source>Test connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Every 5 minutes</source>
        <translation>Alle 5 Minuten</translation>
    </message>
    <message>
        <source>Every 15 minutes</source>
        <translation>Alle 15 Minuten</translation>
    </message>
    <message>
        <source>Every 60 minutes</source>
        <translation>Alle 60 Minuten</translation>
    </message>
    <message>
        <source>Server:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Calendar:</source>
        <translation>Kalender:</translation>
    </message>
    <message>
        <source>Name of the new calendar:</source>
        <translation>Name des neuen Kalenders:</translation>
    </message>
    <message>
        <source>Sync automatically:</source>
        <translation>Automatisch abgleichen:</translation>
    </message>
    <message>
        <source>Sync now</source>
        <translation>Jetzt abgleichen</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, found or made at the first sync</source>
        <translation>&quot;%1&quot;, beim ersten Abgleich gefunden oder angelegt</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Verbinde…</translation>
    </message>
    <message>
        <source>Connected: 1 calendar found.</source>
        <translation>Verbunden: 1 Kalender gefunden.</translation>
    </message>
    <message numerus="yes">
        <source>Connected: %n calendars found.</source>
        <translation>
            <numerusform>Verbunden: %n Kalender gefunden.</numerusform>
            <numerusform>Verbunden: %n Kalender gefunden.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::TaskCommands</name>
    <message>
        <source>Repeat task</source>
        <translation>Aufgabe wiederholen</translation>
    </message>
    <message>
        <source>Toggle alarm (yes/no)</source>
        <translation>Erinnerung ein/aus</translation>
    </message>
    <message>
        <source>&amp;Toggle alarm (yes/no)</source>
        <translation>Erinnerung ein/a&amp;us</translation>
    </message>
    <message>
        <source>Add new</source>
        <translation>Neu hinzufügen</translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation>Aufgabe bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Mark as completed</source>
        <translation>Als erledigt markieren</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Mark as completed</source>
        <translation>Als &amp;erledigt markieren</translation>
    </message>
    <message>
        <source>Toggle alarm</source>
        <translation>Erinnerung umschalten</translation>
    </message>
    <message>
        <source>it was not marked as completed.</source>
        <translation>sie wurde nicht als erledigt markiert.</translation>
    </message>
    <message>
        <source>your edit is kept as a task of its own.</source>
        <translation>Ihre Änderung wird als eigene Aufgabe behalten.</translation>
    </message>
    <message>
        <source>PAST </source>
        <translation>VERGANGEN </translation>
    </message>
    <message>
        <source>Non Date Oriented Task</source>
        <translation>Aufgabe ohne Datum</translation>
    </message>
    <message>
        <source>Add task</source>
        <translation>Aufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Complete task</source>
        <translation>Aufgabe erledigen</translation>
    </message>
    <message>
        <source>There is nothing selected to delete</source>
        <translation>Es ist nichts zum Löschen ausgewählt</translation>
    </message>
    <message>
        <source>it was not deleted.</source>
        <translation>sie wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>Delete task</source>
        <translation>Aufgabe löschen</translation>
    </message>
</context>
<context>
    <name>corvane::TaskEditor</name>
    <message>
        <source>The Notes are blank!</source>
        <translation>Die Notizen sind leer!</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Aufgabe bearbeiten</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Mark as Complete</source>
        <translation>Als &amp;erledigt markieren</translation>
    </message>
    <message>
        <source>&amp;Repeat</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>R&amp;eschedule</source>
        <translation>&amp;Verschieben</translation>
    </message>
    <message>
        <source>Non-Date Oriented Tasks</source>
        <translation>Aufgaben ohne Datum</translation>
    </message>
    <message>
        <source>Edit Category Choices</source>
        <translation>Kategorien bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Zeit:</translation>
    </message>
    <message>
        <source>Time Entry</source>
        <translation>Zeiteingabe</translation>
    </message>
    <message>
        <source>&amp;Alarm?</source>
        <translation>&amp;Erinnerung?</translation>
    </message>
    <message>
        <source>Is this task completed?</source>
        <translation>Ist diese Aufgabe erledigt?</translation>
    </message>
    <message>
        <source>&amp;Spell check</source>
        <translation>&amp;Rechtschreibung</translation>
    </message>
    <message>
        <source>&amp;Category</source>
        <translation>&amp;Kategorie</translation>
    </message>
    <message>
        <source>&amp;Notes</source>
        <translation>&amp;Notizen</translation>
    </message>
    <message>
        <source>Task Completion Notes</source>
        <translation>Notizen zur Erledigung</translation>
    </message>
    <message>
        <source>Goto origin date</source>
        <translation>Zum ursprünglichen Datum</translation>
    </message>
    <message>
        <source>Goto today</source>
        <translation>Zu heute</translation>
    </message>
    <message>
        <source>&amp;Date of Task Completion</source>
        <translation>&amp;Datum der Erledigung</translation>
    </message>
    <message>
        <source>Completed Task</source>
        <translation>Erledigte Aufgabe</translation>
    </message>
    <message>
        <source>Task is not yet completed</source>
        <translation>Aufgabe ist noch nicht erledigt</translation>
    </message>
</context>
<context>
    <name>corvane::TimeBox</name>
    <message>
        <source>&quot;%1&quot; is no time. Type a time such as %2</source>
        <translation>&quot;%1&quot; ist keine Uhrzeit. Geben Sie eine Uhrzeit wie %2 ein</translation>
    </message>
</context>
<context>
    <name>corvane::TimePopup</name>
    <message>
        <source>Time Entry</source>
        <translation>Zeiteingabe</translation>
    </message>
    <message>
        <source>Click to select time</source>
        <translation>Klicken, um die Uhrzeit zu wählen</translation>
    </message>
    <message>
        <source>Current time - click to set clock to current time</source>
        <translation>Aktuelle Uhrzeit - klicken, um die Uhr auf die aktuelle Uhrzeit zu stellen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>It is </source>
        <translation>Es ist </translation>
    </message>
</context>
<context>
    <name>corvane::TrayController</name>
    <message>
        <source>&amp;Show calendar</source>
        <translation>Kalender &amp;anzeigen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Corvane: click to show the calendar, right click for its menu</source>
        <translation>Corvane: Klicken zeigt den Kalender, Rechtsklick öffnet das Menü</translation>
    </message>
</context>
<context>
    <name>corvane::WebPageDialog</name>
    <message>
        <source>Publish Monthly Calendar as Web Page</source>
        <translation>Monatskalender als Webseite veröffentlichen</translation>
    </message>
    <message>
        <source>&amp;Name of output file (*.htm or *.html)</source>
        <translation>&amp;Name der Ausgabedatei (*.htm oder *.html)</translation>
    </message>
    <message>
        <source>Name of web page</source>
        <translation>Name der Webseite</translation>
    </message>
    <message>
        <source>Include daily details with calendar?</source>
        <translation>Tagesdetails zum Kalender hinzufügen?</translation>
    </message>
    <message>
        <source>&amp;Publish</source>
        <translation>&amp;Veröffentlichen</translation>
    </message>
    <message>
        <source>Publish then launch &amp;browser</source>
        <translation>Veröffentlichen und &amp;Browser starten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Publish </source>
        <translation>Veröffentlichen: </translation>
    </message>
    <message>
        <source> as a web page</source>
        <translation> als Webseite</translation>
    </message>
    <message>
        <source>An HTML file has not been specified</source>
        <translation>Es wurde keine HTML-Datei angegeben</translation>
    </message>
    <message>
        <source>The web page was written to &quot;%1&quot;</source>
        <translation>Die Webseite wurde nach &quot;%1&quot; geschrieben</translation>
    </message>
    <message>
        <source>Couldn&apos;t open web browser for &quot;%1&quot;</source>
        <translation>Der Webbrowser für &quot;%1&quot; konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>HTM files (*.htm);;HTML files (*.html);;All files (*.*)</source>
        <translation>HTM-Dateien (*.htm);;HTML-Dateien (*.html);;Alle Dateien (*.*)</translation>
    </message>
</context>
</TS>
