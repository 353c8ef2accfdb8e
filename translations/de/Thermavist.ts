<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CImageChartDlg</name>
    <message>
        <source>Image Chart</source>
        <translation>Bilddiagramm</translation>
    </message>
    <message>
        <source>Move the image up</source>
        <translation>Bild nach oben</translation>
    </message>
    <message>
        <source>Move the image down</source>
        <translation>Bild nach unten</translation>
    </message>
    <message>
        <source>Remove the image and its objects</source>
        <translation>Bild und seine Objekte entfernen</translation>
    </message>
    <message>
        <source>Select Image</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>Select Analyse Objects</source>
        <translation>Analyseobjekte auswählen</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Build Chart</source>
        <translation>Diagramm erstellen</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>Daten exportieren</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Datei speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>(no value)</source>
        <translation>(kein Wert)</translation>
    </message>
    <message>
        <source>%1 of %2 images checked, %3 series</source>
        <translation>%1 von %2 Bildern ausgewählt, %3 Reihen</translation>
    </message>
    <message>
        <source>Adding images</source>
        <translation>Bilder werden hinzugefügt</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>... und %1 weitere.</translation>
    </message>
    <message>
        <source>These images could not be added:
%1</source>
        <translation>Diese Bilder konnten nicht hinzugefügt werden:
%1</translation>
    </message>
    <message>
        <source>No thermal image is open.</source>
        <translation>Kein Wärmebild ist geöffnet.</translation>
    </message>
    <message>
        <source>There is nothing to chart: check at least one image and one of its objects with a value.</source>
        <translation>Es gibt nichts darzustellen: Wählen Sie mindestens ein Bild und eines seiner Objekte mit einem Wert.</translation>
    </message>
    <message>
        <source>txt File (*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>Excel File (*.xls)</source>
        <translation>Excel-Datei (*.xls)</translation>
    </message>
    <message>
        <source>Image Chart Files (*.IRD *.ird)</source>
        <translation>Bilddiagramm-Dateien (*.IRD *.ird)</translation>
    </message>
</context>
<context>
    <name>CameraModels</name>
    <message>
        <source> (emulated)</source>
        <translation> (emuliert)</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>&amp;Open Image...	Ctrl+O</source>
        <translation>Bild ö&amp;ffnen...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save Image	Ctrl+S</source>
        <translation>Bild &amp;speichern	Ctrl+S</translation>
    </message>
    <message>
        <source>Save Image as...</source>
        <translation>Bild speichern unter...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>&amp;Drucken...	Ctrl+P</translation>
    </message>
    <message>
        <source>Device Video...</source>
        <translation>Gerätevideo...</translation>
    </message>
    <message>
        <source>Open Film...</source>
        <translation>Videodatei öffnen...</translation>
    </message>
    <message>
        <source>Setup...</source>
        <translation>Einrichtung...</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Öffnen...</translation>
    </message>
    <message>
        <source>Report Wizard...</source>
        <translation>Berichtsassistent...</translation>
    </message>
    <message>
        <source>FReport</source>
        <translation>FReport</translation>
    </message>
    <message>
        <source>Export A/D Values</source>
        <translation>A/D-Werte exportieren</translation>
    </message>
    <message>
        <source>Export Temperature Values</source>
        <translation>Temperaturwerte exportieren</translation>
    </message>
    <message>
        <source>KL Radiometex R-series Device ...</source>
        <translation>Gerät KL Radiometex R-series ...</translation>
    </message>
    <message>
        <source>KL Radiometex 5100 Device...</source>
        <translation>Gerät KL Radiometex 5100...</translation>
    </message>
    <message>
        <source>R8 Device...</source>
        <translation>Gerät R8...</translation>
    </message>
    <message>
        <source>Radiometex V9 Device...</source>
        <translation>Gerät Radiometex V9...</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Zuletzt geöffnete Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Palette1</source>
        <translation>Palette1</translation>
    </message>
    <message>
        <source>Palette2</source>
        <translation>Palette2</translation>
    </message>
    <message>
        <source>Palette3</source>
        <translation>Palette3</translation>
    </message>
    <message>
        <source>Palette4</source>
        <translation>Palette4</translation>
    </message>
    <message>
        <source>Palette5</source>
        <translation>Palette5</translation>
    </message>
    <message>
        <source>Palette6</source>
        <translation>Palette6</translation>
    </message>
    <message>
        <source>Palette7</source>
        <translation>Palette7</translation>
    </message>
    <message>
        <source>Palette8</source>
        <translation>Palette8</translation>
    </message>
    <message>
        <source>Palette9</source>
        <translation>Palette9</translation>
    </message>
    <message>
        <source>90 CW</source>
        <translation>90° im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>90 CCW</source>
        <translation>90° gegen den Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Horizontal </source>
        <translation>Horizontal </translation>
    </message>
    <message>
        <source>Vertical </source>
        <translation>Vertikal </translation>
    </message>
    <message>
        <source>50%</source>
        <translation>50%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>150%</source>
        <translation>150%</translation>
    </message>
    <message>
        <source>200%</source>
        <translation>200%</translation>
    </message>
    <message>
        <source>300%</source>
        <translation>300%</translation>
    </message>
    <message>
        <source>400%</source>
        <translation>400%</translation>
    </message>
    <message>
        <source>500%</source>
        <translation>500%</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Zoom In	Ctrl++</source>
        <translation>Vergrößern	Ctrl++</translation>
    </message>
    <message>
        <source>Zoom Out	Ctrl+-</source>
        <translation>Verkleinern	Ctrl+-</translation>
    </message>
    <message>
        <source>Rulers	 Ctrl+R</source>
        <translation>Lineale	 Ctrl+R</translation>
    </message>
    <message>
        <source>Hand	 Ctrl+H</source>
        <translation>Hand	 Ctrl+H</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Gauge Setting...</source>
        <translation>Skaleneinstellungen...</translation>
    </message>
    <message>
        <source>Gauge Advance Setting...</source>
        <translation>Erweiterte Skaleneinstellungen...</translation>
    </message>
    <message>
        <source>Image Fusion...</source>
        <translation>Bildfusion...</translation>
    </message>
    <message>
        <source>Play &amp;Sound</source>
        <translation>&amp;Ton abspielen</translation>
    </message>
    <message>
        <source>&amp;Property...</source>
        <translation>&amp;Eigenschaften...</translation>
    </message>
    <message>
        <source>Property...</source>
        <translation>Eigenschaften...</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Gaussian</source>
        <translation>Gaußscher Weichzeichner</translation>
    </message>
    <message>
        <source>Soften</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Schärfen</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Kanten</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Add Noise</source>
        <translation>Rauschen hinzufügen</translation>
    </message>
    <message>
        <source>Erode</source>
        <translation>Erodieren</translation>
    </message>
    <message>
        <source>Dilate</source>
        <translation>Dilatieren</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation>Jitter</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>Celsius</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>Fahrenheit</translation>
    </message>
    <message>
        <source>Show MaxTemp Pos</source>
        <translation>Position der Höchsttemperatur anzeigen</translation>
    </message>
    <message>
        <source>Show MinTemp Pos</source>
        <translation>Position der Tiefsttemperatur anzeigen</translation>
    </message>
    <message>
        <source>Show Profile...</source>
        <translation>Temperaturprofil anzeigen...</translation>
    </message>
    <message>
        <source>Isotherm...</source>
        <translation>Isotherme...</translation>
    </message>
    <message>
        <source>Image Histogram...</source>
        <translation>Bildhistogramm...</translation>
    </message>
    <message>
        <source>Other Histogram...</source>
        <translation>Weiteres Histogramm...</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>Histogramm anzeigen</translation>
    </message>
    <message>
        <source>Add Spot</source>
        <translation>Messpunkt hinzufügen</translation>
    </message>
    <message>
        <source>Add Line</source>
        <translation>Messlinie hinzufügen</translation>
    </message>
    <message>
        <source>Add Polygon Line</source>
        <translation>Polylinie hinzufügen</translation>
    </message>
    <message>
        <source>Add Rectangle</source>
        <translation>Rechteck hinzufügen</translation>
    </message>
    <message>
        <source>Add Circle</source>
        <translation>Kreis hinzufügen</translation>
    </message>
    <message>
        <source>Add Polygon</source>
        <translation>Polygon hinzufügen</translation>
    </message>
    <message>
        <source>Add DeltaTwo</source>
        <translation>Zweipunkt-Differenz hinzufügen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation>Schnittmenge</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Subtrahieren</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Vereinigen</translation>
    </message>
    <message>
        <source>Not Overlap</source>
        <translation>Nicht überlappender Bereich</translation>
    </message>
    <message>
        <source>Decompose</source>
        <translation>Zerlegen</translation>
    </message>
    <message>
        <source>Delete Object</source>
        <translation>Messobjekt löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delect All Objects</source>
        <translation>Alle Messobjekte löschen</translation>
    </message>
    <message>
        <source>Show Track View</source>
        <translation>Trendansicht anzeigen</translation>
    </message>
    <message>
        <source>Setting...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>IRV-&gt;AVI...</source>
        <translation>IRV-&gt;AVI...</translation>
    </message>
    <message>
        <source>Image Chart...</source>
        <translation>Bilddiagramm...</translation>
    </message>
    <message>
        <source>Denoise(Ctrl+Shift+D)</source>
        <translation>Rauschunterdrückung(Ctrl+Shift+D)</translation>
    </message>
    <message>
        <source>Dew Point Identification</source>
        <translation>Taupunkterkennung</translation>
    </message>
    <message>
        <source>Image Mosaic</source>
        <translation>Bildmosaik</translation>
    </message>
    <message>
        <source>Enabled &amp;Alarm(Ctrl+A)</source>
        <translation>&amp;Alarm aktiviert(Ctrl+A)</translation>
    </message>
    <message>
        <source>Alarm &amp;Setting...</source>
        <translation>Alarm&amp;einstellungen...</translation>
    </message>
    <message>
        <source>Auto Capture</source>
        <translation>Automatische Aufnahme</translation>
    </message>
    <message>
        <source>&amp;Record Analysis Data...</source>
        <translation>Analyse&amp;daten aufzeichnen...</translation>
    </message>
    <message>
        <source>Device Control...</source>
        <translation>Gerätesteuerung...</translation>
    </message>
    <message>
        <source>Auto Adjust</source>
        <translation>Automatische Anpassung</translation>
    </message>
    <message>
        <source>Cap&amp;ture	Ctrl+T</source>
        <translation>&amp;Erfassen	Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Play	Ctrl+P</source>
        <translation>&amp;Wiedergabe	Ctrl+P</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Backward</source>
        <translation>&amp;Rückwärts</translation>
    </message>
    <message>
        <source>&amp;Record	Ctrl+R</source>
        <translation>Auf&amp;zeichnen	Ctrl+R</translation>
    </message>
    <message>
        <source>Calibrate (F2)</source>
        <translation>Kalibrieren (F2)</translation>
    </message>
    <message>
        <source>Filter + </source>
        <translation>Filter + </translation>
    </message>
    <message>
        <source>Filter - </source>
        <translation>Filter - </translation>
    </message>
    <message>
        <source>Filter 1 </source>
        <translation>Filter 1 </translation>
    </message>
    <message>
        <source>Filter 2 </source>
        <translation>Filter 2 </translation>
    </message>
    <message>
        <source>QA102 Control...</source>
        <translation>QA102-Steuerung...</translation>
    </message>
    <message>
        <source>Filter 1</source>
        <translation>Filter 1</translation>
    </message>
    <message>
        <source>Filter 2</source>
        <translation>Filter 2</translation>
    </message>
    <message>
        <source>Filter 3</source>
        <translation>Filter 3</translation>
    </message>
    <message>
        <source>Control...</source>
        <translation>Steuerung...</translation>
    </message>
    <message>
        <source>Set Adjust Point</source>
        <translation>Abgleichpunkt setzen</translation>
    </message>
    <message>
        <source>Save Adjust Point</source>
        <translation>Abgleichpunkt speichern</translation>
    </message>
    <message>
        <source>Set BlackBody Position</source>
        <translation>Schwarzkörperposition festlegen</translation>
    </message>
    <message>
        <source>Save BlackBody Position</source>
        <translation>Schwarzkörperposition speichern</translation>
    </message>
    <message>
        <source>Set Remove Area</source>
        <translation>Ausschlussbereich festlegen</translation>
    </message>
    <message>
        <source>Save Remove Area</source>
        <translation>Ausschlussbereich speichern</translation>
    </message>
    <message>
        <source>Use BlackBody</source>
        <translation>Schwarzkörper verwenden</translation>
    </message>
    <message>
        <source>Show Visual Video  Ctrl+V</source>
        <translation>Realbildvideo anzeigen  Ctrl+V</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Show Visual Image</source>
        <translation>Realbild anzeigen</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>Status&amp;leiste</translation>
    </message>
    <message>
        <source>Gauge Bar</source>
        <translation>Skalenleiste</translation>
    </message>
    <message>
        <source>&amp;Palette Bar</source>
        <translation>&amp;Palettenleiste</translation>
    </message>
    <message>
        <source>DataView Bar</source>
        <translation>Datenansichtsleiste</translation>
    </message>
    <message>
        <source>Information Bar</source>
        <translation>Informationsleiste</translation>
    </message>
    <message>
        <source>History Picture Bar</source>
        <translation>Verlaufsbildleiste</translation>
    </message>
    <message>
        <source>Language1</source>
        <translation>Language1</translation>
    </message>
    <message>
        <source>Language2</source>
        <translation>Language2</translation>
    </message>
    <message>
        <source>Language3</source>
        <translation>Language3</translation>
    </message>
    <message>
        <source>Language4</source>
        <translation>Language4</translation>
    </message>
    <message>
        <source>Language5</source>
        <translation>Language5</translation>
    </message>
    <message>
        <source>Language6</source>
        <translation>Language6</translation>
    </message>
    <message>
        <source>Language7</source>
        <translation>Language7</translation>
    </message>
    <message>
        <source>Language8</source>
        <translation>Language8</translation>
    </message>
    <message>
        <source>Language9</source>
        <translation>Language9</translation>
    </message>
    <message>
        <source>Language10</source>
        <translation>Language10</translation>
    </message>
    <message>
        <source>Language11</source>
        <translation>Language11</translation>
    </message>
    <message>
        <source>Language12</source>
        <translation>Language12</translation>
    </message>
    <message>
        <source>Language13</source>
        <translation>Language13</translation>
    </message>
    <message>
        <source>Language14</source>
        <translation>Language14</translation>
    </message>
    <message>
        <source>Language15</source>
        <translation>Language15</translation>
    </message>
    <message>
        <source>Language16</source>
        <translation>Language16</translation>
    </message>
    <message>
        <source>Language17</source>
        <translation>Language17</translation>
    </message>
    <message>
        <source>Language18</source>
        <translation>Language18</translation>
    </message>
    <message>
        <source>Language19</source>
        <translation>Language19</translation>
    </message>
    <message>
        <source>Language20</source>
        <translation>Language20</translation>
    </message>
    <message>
        <source>Language21</source>
        <translation>Language21</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>What is new</source>
        <translation>Neuigkeiten</translation>
    </message>
    <message>
        <source>Ti&amp;p of the Day...</source>
        <translation>&amp;Tipp des Tages...</translation>
    </message>
    <message>
        <source>&amp;About Thermavist...</source>
        <translation>Ü&amp;ber Thermavist...</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Bug Report...</source>
        <translation>Fehlerbericht...</translation>
    </message>
    <message>
        <source>Select Image...</source>
        <translation>Bild auswählen...</translation>
    </message>
    <message>
        <source>Insert Thermal Image</source>
        <translation>Wärmebild einfügen</translation>
    </message>
    <message>
        <source>Insert &amp;Photo...</source>
        <translation>&amp;Foto einfügen...</translation>
    </message>
    <message>
        <source>Insert &amp;Profile</source>
        <translation>&amp;Profil einfügen</translation>
    </message>
    <message>
        <source>Insert VoiceComment</source>
        <translation>Sprachkommentar einfügen</translation>
    </message>
    <message>
        <source>Property Table</source>
        <translation>Eigenschaftstabelle</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissionsgrad</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>Luftfeuchte</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Entfernung</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>Umgebungstemperatur</translation>
    </message>
    <message>
        <source>MaxTemp</source>
        <translation>Max. Temp.</translation>
    </message>
    <message>
        <source>MinTemp</source>
        <translation>Min. Temp.</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>Erstellungszeit</translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Bemerkung</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Insert Analysis Result</source>
        <translation>Analyseergebnis einfügen</translation>
    </message>
    <message>
        <source>Insert Analysis...</source>
        <translation>Analyse einfügen...</translation>
    </message>
    <message>
        <source>&amp;Copy	 Ctrl+C</source>
        <translation>&amp;Kopieren	 Ctrl+C</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Export To Clipboard</source>
        <translation>In die Zwischenablage exportieren</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>Ö&amp;ffnen...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Speichern	Ctrl+S</translation>
    </message>
    <message>
        <source>Auto Focusing	CTRL+F</source>
        <translation>Autofokus	CTRL+F</translation>
    </message>
    <message>
        <source>Feedback...</source>
        <translation>Feedback...</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Add Vector</source>
        <translation>Stützpunkt einfügen</translation>
    </message>
    <message>
        <source>Delete Vector</source>
        <translation>Stützpunkt löschen</translation>
    </message>
</context>
<context>
    <name>ImageChartWindow</name>
    <message>
        <source>Image Chart</source>
        <translation>Bilddiagramm</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>Zoom zurücksetzen</translation>
    </message>
    <message>
        <source>Show every image again after zooming with the mouse</source>
        <translation>Nach dem Zoomen mit der Maus wieder alle Bilder zeigen</translation>
    </message>
    <message>
        <source>Save Picture...</source>
        <translation>Bild speichern...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>PNG Files (*.png)</source>
        <translation>PNG-Dateien (*.png)</translation>
    </message>
    <message>
        <source>Jpeg Files (*.jpg)</source>
        <translation>JPEG-Dateien (*.jpg)</translation>
    </message>
    <message>
        <source>Save Picture</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Cannot save the picture %1:
%2</source>
        <translation>Das Bild %1 kann nicht gespeichert werden:
%2</translation>
    </message>
</context>
<context>
    <name>LimitFields</name>
    <message>
        <source>&quot;%1&quot; is not a temperature. Enter the limit as a number, for example 100.0.</source>
        <translation>„%1“ ist keine Temperatur. Geben Sie die Grenze als Zahl ein, zum Beispiel 100.0.</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;Word Report</source>
        <translation>&amp;Word-Bericht</translation>
    </message>
    <message>
        <source>E&amp;xcel Report</source>
        <translation>E&amp;xcel-Bericht</translation>
    </message>
    <message>
        <source>Export &amp;Image Data</source>
        <translation>Bild&amp;daten exportieren</translation>
    </message>
    <message>
        <source>Export &amp;Analyser Data</source>
        <translation>&amp;Analysedaten exportieren</translation>
    </message>
    <message>
        <source>&amp;Palette</source>
        <translation>&amp;Palette</translation>
    </message>
    <message>
        <source>&amp;Rotate</source>
        <translation>&amp;Drehen</translation>
    </message>
    <message>
        <source>&amp;Mirror</source>
        <translation>&amp;Spiegeln</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>C&amp;ursor</source>
        <translation>&amp;Cursor</translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Combine</source>
        <translation>&amp;Kombinieren</translation>
    </message>
    <message>
        <source>&amp;Multi-Isotherm</source>
        <translation>&amp;Mehrfach-Isotherme</translation>
    </message>
    <message>
        <source>Auto &amp;Capture</source>
        <translation>Auto&amp;matische Aufnahme</translation>
    </message>
    <message>
        <source>KL Radiometex 5100 Control</source>
        <translation>Steuerung KL Radiometex 5100</translation>
    </message>
    <message>
        <source>KL Radiometex 5200 Control</source>
        <translation>Steuerung KL Radiometex 5200</translation>
    </message>
    <message>
        <source>KL Radiometex 5300 Control</source>
        <translation>Steuerung KL Radiometex 5300</translation>
    </message>
    <message>
        <source>KL Radiometex 5400 Control</source>
        <translation>Steuerung KL Radiometex 5400</translation>
    </message>
    <message>
        <source>KL Radiometex 5500 Control</source>
        <translation>Steuerung KL Radiometex 5500</translation>
    </message>
    <message>
        <source>R8 Control</source>
        <translation>Steuerung R8</translation>
    </message>
    <message>
        <source>Radiometex V9 Control</source>
        <translation>Steuerung Radiometex V9</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>Sp&amp;rache</translation>
    </message>
    <message>
        <source>Insert Property</source>
        <translation>Eigenschaft einfügen</translation>
    </message>
    <message>
        <source>Insert Histogram</source>
        <translation>Histogramm einfügen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Image</source>
        <translation>&amp;Bild</translation>
    </message>
    <message>
        <source>&amp;Measure</source>
        <translation>&amp;Messen</translation>
    </message>
    <message>
        <source>&amp;Video</source>
        <translation>&amp;Video</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Save Image as</source>
        <translation>Bild speichern unter</translation>
    </message>
</context>
<context>
    <name>SerialCommands</name>
    <message>
        <source>The system switched to measuring range %1.</source>
        <translation>Das System hat in den Messbereich %1 umgeschaltet.</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Did you know...</source>
        <translation>Wussten Sie schon...</translation>
    </message>
    <message>
        <source>Tips file does not exist in the prescribed directory</source>
        <translation>Die Tippdatei ist im vorgesehenen Verzeichnis nicht vorhanden.</translation>
    </message>
    <message>
        <source>Trouble reading the tips file</source>
        <translation>Fehler beim Lesen der Tippdatei.</translation>
    </message>
    <message>
        <source>Thermavist</source>
        <translation>Thermavist</translation>
    </message>
    <message>
        <source>
Thermavist
Thermavist
IR Image(*.IRI)
.IRI
IRI
</source>
        <translation>
Thermavist
Thermavist
IR-Bild(*.IRI)
.IRI
IRI
</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>DataView</source>
        <translation>Datenansicht</translation>
    </message>
    <message>
        <source>Insert Property</source>
        <translation>Eigenschaft einfügen</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>AvgTemp</source>
        <translation>Mittl. Temp.</translation>
    </message>
    <message>
        <source>Image Palette</source>
        <translation>Bildpalette</translation>
    </message>
    <message>
        <source>KL Radiometex R-series device cannot be opened. Please check if it is connected!</source>
        <translation>Das Gerät KL Radiometex R-series kann nicht geöffnet werden. Bitte prüfen Sie, ob es angeschlossen ist!</translation>
    </message>
    <message>
        <source>Target directory does not exist. Do you want to create it?</source>
        <translation>Das Zielverzeichnis existiert nicht. Möchten Sie es anlegen?</translation>
    </message>
    <message>
        <source>The default language is changed.Do you want to restart application?</source>
        <translation>Die Standardsprache wurde geändert. Möchten Sie die Anwendung neu starten?</translation>
    </message>
    <message>
        <source>Cannot excute MS Excel Application!</source>
        <translation>MS Excel kann nicht gestartet werden!</translation>
    </message>
    <message>
        <source>Report.doc</source>
        <translation>Bericht.doc</translation>
    </message>
    <message>
        <source>MaxTemp</source>
        <translation>Max. Temp.</translation>
    </message>
    <message>
        <source>MinTemp</source>
        <translation>Min. Temp.</translation>
    </message>
    <message>
        <source>DeltaTemp</source>
        <translation>Temperaturdifferenz</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Bug Report</source>
        <translation>Fehlerbericht</translation>
    </message>
    <message>
        <source>Object Parameter</source>
        <translation>Parameter des Messobjekts</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>
Word Report
Word Report
Word(*.doc)
.doc
doc
</source>
        <translation>
Word-Bericht
Word-Bericht
Word-Dokument(*.doc)
.doc
doc
</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>Emissionsgrad</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Word Document</source>
        <translation>Word-Dokument</translation>
    </message>
    <message>
        <source>Word templates</source>
        <translation>Word-Vorlagen</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Create report file was failed!</source>
        <translation>Die Berichtsdatei konnte nicht erstellt werden!</translation>
    </message>
    <message>
        <source>Path Name</source>
        <translation>Pfadname</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Visual Image</source>
        <translation>Realbild</translation>
    </message>
    <message>
        <source>VisPicture</source>
        <translation>Realbildaufnahme</translation>
    </message>
    <message>
        <source>Temp-A</source>
        <translation>Temp. A</translation>
    </message>
    <message>
        <source>Temp-B</source>
        <translation>Temp. B</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Verhältnis</translation>
    </message>
    <message>
        <source>Can not open  device!
Please check whether the cable is connected.</source>
        <translation>Das Gerät kann nicht geöffnet werden!
Bitte prüfen Sie, ob das Kabel angeschlossen ist.</translation>
    </message>
    <message>
        <source>IR Files(*.IRI,*.IMG,*.JPG)|*.IRI;*.IMG;*.JPG|IMG Files(*.IMG)|*.IMG|IRI Files(*.IRI)|*.IRI|JPG Files(*.JPG)|*.JPG|||</source>
        <translation>IR-Dateien(*.IRI,*.IMG,*.JPG)|*.IRI;*.IMG;*.JPG|IMG-Dateien(*.IMG)|*.IMG|IRI-Dateien(*.IRI)|*.IRI|JPG-Dateien(*.JPG)|*.JPG|||</translation>
    </message>
    <message>
        <source>System setup</source>
        <translation>Systemeinstellungen</translation>
    </message>
    <message>
        <source>IRVideo Files(*.IRV)|*.IRV||</source>
        <translation>IR-Videodateien(*.IRV)|*.IRV||</translation>
    </message>
    <message>
        <source>File range error!
 Please check!</source>
        <translation>Ungültiger Dateibereich!
Bitte überprüfen!</translation>
    </message>
    <message>
        <source>Print document occur an error,please check you print.</source>
        <translation>Beim Drucken des Dokuments ist ein Fehler aufgetreten. Bitte überprüfen Sie den Drucker.</translation>
    </message>
    <message>
        <source>Communication error,please try again!</source>
        <translation>Kommunikationsfehler, bitte versuchen Sie es erneut!</translation>
    </message>
    <message>
        <source>
IRVideo
IRVideo
IRVideo(*.IRV)
.IRV
IRV
</source>
        <translation>
IR-Video
IR-Video
IR-Video(*.IRV)
.IRV
IRV
</translation>
    </message>
    <message>
        <source>%d file(s) was read from KL Radiometex R-series.

The file was store at [%s].</source>
        <translation>Vom KL Radiometex R-series wurden %d Datei(en) gelesen.

Die Dateien wurden unter [%s] gespeichert.</translation>
    </message>
    <message>
        <source>All file was erased!</source>
        <translation>Alle Dateien wurden gelöscht!</translation>
    </message>
    <message>
        <source>Gauge</source>
        <translation>Skala</translation>
    </message>
    <message>
        <source>Synchronize time success.</source>
        <translation>Zeit erfolgreich synchronisiert.</translation>
    </message>
    <message>
        <source>Cannot open COM port!</source>
        <translation>COM-Schnittstelle kann nicht geöffnet werden!</translation>
    </message>
    <message>
        <source>There are not enough spaces in the disk %s,please change the save position.</source>
        <translation>Auf dem Laufwerk %s ist nicht genügend Speicherplatz vorhanden. Bitte wählen Sie einen anderen Speicherort.</translation>
    </message>
    <message>
        <source>The No:%d file checksum error,Please try it again!</source>
        <translation>Prüfsummenfehler in Datei Nr. %d. Bitte versuchen Sie es erneut!</translation>
    </message>
    <message>
        <source>Radiate Power</source>
        <translation>Strahlungsleistung</translation>
    </message>
    <message>
        <source>
Excel Report
Excel Report
Excel(*.xls)
.xls
xls
</source>
        <translation>
Excel-Bericht
Excel-Bericht
Excel-Arbeitsmappe(*.xls)
.xls
xls
</translation>
    </message>
    <message>
        <source>RV9 device cannot be opened. Please check if it is connected!</source>
        <translation>Das Gerät RV9 kann nicht geöffnet werden. Bitte prüfen Sie, ob es angeschlossen ist!</translation>
    </message>
    <message>
        <source>Open the device Error,please check the cable. </source>
        <translation>Fehler beim Öffnen des Geräts, bitte prüfen Sie das Kabel. </translation>
    </message>
    <message>
        <source>F2 [Calibrate]  F3 [Near Focus]  F4 [Far Focus]</source>
        <translation>F2 [Kalibrieren]  F3 [Nahfokus]  F4 [Fernfokus]</translation>
    </message>
    <message>
        <source>F5 [Control] F6 [Filter 1] F7 [Filter 2] F8 [Filter 3]</source>
        <translation>F5 [Steuerung] F6 [Filter 1] F7 [Filter 2] F8 [Filter 3]</translation>
    </message>
    <message>
        <source>Save file  to [%s].</source>
        <translation>Datei gespeichert unter [%s].</translation>
    </message>
    <message>
        <source>The IRD data will add to the list,Do you want to clear the existing list?</source>
        <translation>Die IRD-Daten werden der Liste hinzugefügt. Möchten Sie die vorhandene Liste leeren?</translation>
    </message>
    <message>
        <source>Other Colors</source>
        <translation>Weitere Farben</translation>
    </message>
    <message>
        <source>%d file(s) was read from R8.

The file was store at [%s].</source>
        <translation>%d Datei(en) wurden vom R8 gelesen.

Die Dateien liegen in [%s].</translation>
    </message>
    <message>
        <source>The image cannot be restored after deletion. Do you want to delete it?</source>
        <translation>Das Bild kann nach dem Löschen nicht wiederhergestellt werden. Möchten Sie es löschen?</translation>
    </message>
    <message>
        <source>Save image to  [%s].</source>
        <translation>Bild gespeichert unter  [%s].</translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>The remark is too long: it holds at most %1 bytes of text.</source>
        <translation>Die Bemerkung ist zu lang: sie fasst höchstens %1 Byte Text.</translation>
    </message>
</context>
<context>
    <name>tv::analysis</name>
    <message>
        <source>The %1 &quot;%2&quot; is not valid: please enter a number from %3 to %4.</source>
        <translation>Der Wert für %1 „%2“ ist ungültig: Bitte geben Sie eine Zahl von %3 bis %4 ein.</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ImageParameters</name>
    <message>
        <source>emissivity</source>
        <translation>den Emissionsgrad</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>die Entfernung</translation>
    </message>
    <message>
        <source>humidity</source>
        <translation>die Luftfeuchte</translation>
    </message>
    <message>
        <source>reflected temperature</source>
        <translation>die reflektierte Temperatur</translation>
    </message>
    <message>
        <source>ambient temperature</source>
        <translation>die Umgebungstemperatur</translation>
    </message>
    <message>
        <source>reference temperature</source>
        <translation>die Referenztemperatur</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ObjectProperties</name>
    <message>
        <source>Please enter a name for the object.</source>
        <translation>Bitte geben Sie einen Namen für das Messobjekt ein.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is too long: a name holds at most %2 characters.</source>
        <translation>Der Name &quot;%1&quot; ist zu lang: Ein Name hat höchstens %2 Zeichen.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is already used by another object. Please choose another one.</source>
        <translation>Der Name &quot;%1&quot; wird bereits von einem anderen Messobjekt verwendet. Bitte wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>The emissivity &quot;%1&quot; is not valid: please enter a number from %2 to %3.</source>
        <translation>Der Emissionsgrad &quot;%1&quot; ist ungültig: Bitte geben Sie eine Zahl von %2 bis %3 ein.</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ViewInteraction</name>
    <message>
        <source>Only areas (rectangles, circles, polygons and combined areas) can be combined.</source>
        <translation>Nur Flächen (Rechtecke, Kreise, Polygone und kombinierte Flächen) lassen sich kombinieren.</translation>
    </message>
    <message>
        <source>These two areas cannot be combined this way: two combined areas cannot be joined, and the result must cover at least one pixel.</source>
        <translation>Diese beiden Flächen lassen sich so nicht kombinieren: Zwei kombinierte Flächen können nicht verbunden werden, und das Ergebnis muss mindestens ein Pixel umfassen.</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CCirclePropertyDlg</name>
    <message>
        <source>Circle Property</source>
        <translation>Eigenschaften des Kreises</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CDeltaTwoPropertyDlg</name>
    <message>
        <source>DeltaTwo Property</source>
        <translation>Eigenschaften der Differenzmessung</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CDewPointDlg</name>
    <message>
        <source>Wav File(*.wav)</source>
        <translation>WAV-Datei (*.wav)</translation>
    </message>
    <message>
        <source>Dew Point Identification</source>
        <translation>Taupunkterkennung</translation>
    </message>
    <message>
        <source>Calculating the dew point</source>
        <translation>Taupunkt berechnen</translation>
    </message>
    <message>
        <source>Alarm Color</source>
        <translation>Alarmfarbe</translation>
    </message>
    <message>
        <source>Alarm Sound</source>
        <translation>Alarmton</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Auto capture</source>
        <translation>Automatische Aufnahme</translation>
    </message>
    <message>
        <source>Relative Humidity</source>
        <translation>Relative Luftfeuchte</translation>
    </message>
    <message>
        <source>Atmosphere Temp</source>
        <translation>Lufttemperatur</translation>
    </message>
    <message>
        <source>Please enter the temperature as a number.</source>
        <translation>Bitte geben Sie die Temperatur als Zahl ein.</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CGaugeSet</name>
    <message>
        <source>Gauge Advance Setting</source>
        <translation>Erweiterte Skaleneinstellungen</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Apply to all image</source>
        <translation>Auf alle Bilder anwenden</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please enter the temperature as a number.</source>
        <translation>Bitte geben Sie die Temperatur als Zahl ein.</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CImageFusionDlg</name>
    <message>
        <source>Image Fusion</source>
        <translation>Bildfusion</translation>
    </message>
    <message>
        <source>Zoom -</source>
        <translation>Zoom -</translation>
    </message>
    <message>
        <source>Zoom +</source>
        <translation>Zoom +</translation>
    </message>
    <message>
        <source>IR</source>
        <translation>IR</translation>
    </message>
    <message>
        <source>VL</source>
        <translation>VL</translation>
    </message>
    <message>
        <source>Blend</source>
        <translation>Mischung</translation>
    </message>
    <message>
        <source>Temperature band</source>
        <translation>Temperaturband</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Infrared layer</source>
        <translation>Infrarotebene</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Rotate Angle</source>
        <translation>Drehwinkel</translation>
    </message>
    <message>
        <source>Right %1, Bottom %2</source>
        <translation>Rechts %1, unten %2</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CLinePropertyDlg</name>
    <message>
        <source>Line Property</source>
        <translation>Eigenschaften der Linie</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CPolygonPropertyDlg</name>
    <message>
        <source>Polygon Property</source>
        <translation>Eigenschaften des Polygons</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CRectPropertyDlg</name>
    <message>
        <source>Complex Property</source>
        <translation>Eigenschaften der kombinierten Fläche</translation>
    </message>
    <message>
        <source>Rectangle  Property</source>
        <translation>Eigenschaften des Rechtecks</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CSetZoomDlg</name>
    <message>
        <source>Custom Zoom</source>
        <translation>Benutzerdefinierter Zoom</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>&amp;Zoom:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Enter a whole number from %1 to %2.</source>
        <translation>Geben Sie eine ganze Zahl von %1 bis %2 ein.</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CSpotPropertyDlg</name>
    <message>
        <source>Spot Property</source>
        <translation>Eigenschaften des Messpunkts</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::ColourButton</name>
    <message>
        <source>Other Colors...</source>
        <translation>Weitere Farben...</translation>
    </message>
    <message>
        <source>Other Colors</source>
        <translation>Weitere Farben</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::GraphSettingsDialog</name>
    <message>
        <source>Background Colour:</source>
        <translation>Hintergrundfarbe:</translation>
    </message>
    <message>
        <source>Graph Colour:</source>
        <translation>Kurvenfarbe:</translation>
    </message>
    <message>
        <source>Select Line:</source>
        <translation>Linie auswählen:</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::GraphWindow</name>
    <message>
        <source>&amp;Copy	 Ctrl+C</source>
        <translation>&amp;Kopieren	 Ctrl+C</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Unable to set Clipboard data</source>
        <translation>Die Daten konnten nicht in die Zwischenablage gelegt werden</translation>
    </message>
    <message>
        <source>Jpeg Files (*.jpg)</source>
        <translation>JPEG-Dateien (*.jpg)</translation>
    </message>
    <message>
        <source>Bmp Files (*.bmp)</source>
        <translation>BMP-Dateien (*.bmp)</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Cannot save %1:
%2</source>
        <translation>%1 kann nicht gespeichert werden:
%2</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::HistogramWindow</name>
    <message>
        <source>Histogram</source>
        <translation>Histogramm</translation>
    </message>
    <message>
        <source>Histogram Settings</source>
        <translation>Histogrammeinstellungen</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::IsothermWindow</name>
    <message>
        <source>Isotherm Setting</source>
        <translation>Isothermeneinstellungen</translation>
    </message>
    <message>
        <source>Color Picker</source>
        <translation>Farbauswahl</translation>
    </message>
    <message>
        <source>Upper temperature</source>
        <translation>Obere Temperatur</translation>
    </message>
    <message>
        <source>Lower temperature</source>
        <translation>Untere Temperatur</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Entf</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::MultiIsothermWindow</name>
    <message>
        <source>Temperature Range Setting</source>
        <translation>Temperaturbereiche</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>Auto Build</source>
        <translation>Automatisch erzeugen</translation>
    </message>
    <message>
        <source>Min Temp</source>
        <translation>Min.-Temp.</translation>
    </message>
    <message>
        <source>Max Temp</source>
        <translation>Max.-Temp.</translation>
    </message>
    <message>
        <source>Single Spacing</source>
        <translation>Schrittweite</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::ObjectPropertyForm</name>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Transparence</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Target Emissivity:</source>
        <translation>Emissionsgrad des Objekts:</translation>
    </message>
    <message>
        <source>Show Temperature</source>
        <translation>Temperatur anzeigen</translation>
    </message>
    <message>
        <source>Show max position</source>
        <translation>Maximum markieren</translation>
    </message>
    <message>
        <source>Show min position</source>
        <translation>Minimum markieren</translation>
    </message>
    <message>
        <source>Show temperature</source>
        <translation>Temperatur anzeigen</translation>
    </message>
    <message>
        <source>Show avarge Temperature</source>
        <translation>Mittlere Temperatur anzeigen</translation>
    </message>
    <message>
        <source>Show max temperature</source>
        <translation>Höchste Temperatur anzeigen</translation>
    </message>
    <message>
        <source>Show min temperature</source>
        <translation>Tiefste Temperatur anzeigen</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::ProfileWindow</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Profile setting</source>
        <translation>Profileinstellungen</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::VisiblePictureWindow</name>
    <message>
        <source>&amp;Copy	 Ctrl+C</source>
        <translation>&amp;Kopieren	 Ctrl+C</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Image Fusion...</source>
        <translation>Bildfusion...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::AboutDialog</name>
    <message>
        <source>About Thermavist</source>
        <translation>Über Thermavist</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Built %1 with compiler %2</source>
        <translation>Erstellt am %1 mit Compiler %2</translation>
    </message>
    <message>
        <source>Running with:</source>
        <translation>Laufzeitumgebung:</translation>
    </message>
    <message>
        <source>System Info</source>
        <translation>Systeminformationen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CBugReportDlg</name>
    <message>
        <source>BUG REPORT</source>
        <translation>FEHLERBERICHT</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>System information file:</source>
        <translation>Systeminformationsdatei:</translation>
    </message>
    <message>
        <source>Infrared picture file:</source>
        <translation>Wärmebilddatei:</translation>
    </message>
    <message>
        <source>Create System Info</source>
        <translation>Systeminformationen erstellen</translation>
    </message>
    <message>
        <source>System Info</source>
        <translation>Systeminformationen</translation>
    </message>
    <message>
        <source>Send Mail...</source>
        <translation>E-Mail senden...</translation>
    </message>
    <message>
        <source>The system information could not be written to %1.
%2</source>
        <translation>Die Systeminformationen konnten nicht in %1 geschrieben werden.
%2</translation>
    </message>
    <message>
        <source>No program is set up to open %1.</source>
        <translation>Es ist kein Programm zum Öffnen von %1 eingerichtet.</translation>
    </message>
    <message>
        <source>Orvex IR Files (*.IRI *.IMG *.JPG);;Orvex IMG Files (*.IMG);;Orvex IRI Files (*.IRI)</source>
        <translation>Orvex IR-Dateien (*.IRI *.IMG *.JPG);;Orvex IMG-Dateien (*.IMG);;Orvex IRI-Dateien (*.IRI)</translation>
    </message>
    <message>
        <source>No mail program is set up to send this report.
Please send the files to %1 yourself.</source>
        <translation>Es ist kein E-Mail-Programm zum Senden dieses Berichts eingerichtet.
Bitte senden Sie die Dateien selbst an %1.</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CExitDlg</name>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>When enter the system next time</source>
        <translation>Beim nächsten Programmstart</translation>
    </message>
    <message>
        <source>Open the recentest file.</source>
        <translation>Zuletzt verwendete Datei öffnen.</translation>
    </message>
    <message>
        <source>Don&apos;t open any file.</source>
        <translation>Keine Datei öffnen.</translation>
    </message>
    <message>
        <source>Open video device.</source>
        <translation>Videogerät öffnen.</translation>
    </message>
    <message>
        <source>Do not open this dialog box .</source>
        <translation>Dieses Dialogfeld nicht mehr anzeigen.</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CImageMosaicDlg</name>
    <message>
        <source>JPG</source>
        <translation>JPG</translation>
    </message>
    <message>
        <source>IRI</source>
        <translation>IRI</translation>
    </message>
    <message>
        <source>Image Mosaic</source>
        <translation>Bildmosaik</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> Pixel</translation>
    </message>
    <message>
        <source>Master Image:</source>
        <translation>Hauptbild:</translation>
    </message>
    <message>
        <source>Second Image:</source>
        <translation>Zweites Bild:</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Offset of the second image:</source>
        <translation>Versatz des zweiten Bildes:</translation>
    </message>
    <message>
        <source>Output style:</source>
        <translation>Ausgabeformat:</translation>
    </message>
    <message>
        <source>Save into:</source>
        <translation>Speichern in:</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Erzeugen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Open two images to join.</source>
        <translation>Öffnen Sie zwei Bilder zum Zusammenfügen.</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 Pixel</translation>
    </message>
    <message>
        <source>The mosaic could not be saved:
%1</source>
        <translation>Das Mosaik konnte nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>Saved as %1.</source>
        <translation>Gespeichert als %1.</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CImageSetupPage</name>
    <message>
        <source>yy/mm/dd</source>
        <translation>JJ/MM/TT</translation>
    </message>
    <message>
        <source>dd/mm/yy</source>
        <translation>TT/MM/JJ</translation>
    </message>
    <message>
        <source>mm/dd/yy</source>
        <translation>MM/TT/JJ</translation>
    </message>
    <message>
        <source>Thermal Image Path:</source>
        <translation>Pfad für Wärmebilder:</translation>
    </message>
    <message>
        <source>Report Template Path:</source>
        <translation>Pfad für Berichtsvorlagen:</translation>
    </message>
    <message>
        <source>Report Saved Path:</source>
        <translation>Speicherpfad für Berichte:</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>Zeitformat</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CSetupSheet</name>
    <message>
        <source>Thermal Image</source>
        <translation>Wärmebild</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Update track view: %1 ms</source>
        <translation>Trendansicht aktualisieren: %1 ms</translation>
    </message>
    <message>
        <source>Frame Rate: %1</source>
        <translation>Bildrate: %1</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Bitte geben Sie eine ganze Zahl zwischen %1 und %2 ein.</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CVideoStepPage</name>
    <message>
        <source>Palette%1</source>
        <translation>Palette%1</translation>
    </message>
    <message>
        <source>Film Path:</source>
        <translation>Videopfad:</translation>
    </message>
    <message>
        <source>Default Palette:</source>
        <translation>Standardpalette:</translation>
    </message>
    <message>
        <source>Update track view </source>
        <translation>Trendansicht aktualisieren </translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Capture Saved Path:</source>
        <translation>Speicherpfad für Aufnahmen:</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Kinescope Rate:</source>
        <translation>Aufzeichnungsrate:</translation>
    </message>
    <message>
        <source>/s</source>
        <translation>/s</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Capture Image</source>
        <translation>Bild aufnehmen</translation>
    </message>
    <message>
        <source>Save as IRI or JPG file only.</source>
        <translation>Nur als IRI- oder JPG-Datei speichern.</translation>
    </message>
    <message>
        <source>Open as new IRI or JPG File.</source>
        <translation>Als neue IRI- oder JPG-Datei öffnen.</translation>
    </message>
    <message>
        <source>Save as IRI or JPG file and open it.</source>
        <translation>Als IRI- oder JPG-Datei speichern und öffnen.</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::DataViewBar</name>
    <message>
        <source>Object</source>
        <translation>Messobjekt</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::FolderField</name>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>Ordner auswählen</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::HelpWindow</name>
    <message>
        <source>Thermavist Help</source>
        <translation>Thermavist-Hilfe</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>The help file %1 could not be found.</source>
        <translation>Die Hilfedatei %1 wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::ImagePropertyDialog</name>
    <message>
        <source>Image Property</source>
        <translation>Bildeigenschaften</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>Kamera:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 Pixel</translation>
    </message>
    <message>
        <source>Captured:</source>
        <translation>Aufgenommen:</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <source>Emissivity (0.01–1):</source>
        <translation>Emissionsgrad (0,01–1):</translation>
    </message>
    <message>
        <source>Distance (m):</source>
        <translation>Entfernung (m):</translation>
    </message>
    <message>
        <source>Relative humidity (%):</source>
        <translation>Relative Luftfeuchte (%):</translation>
    </message>
    <message>
        <source>Reflected temperature (%1):</source>
        <translation>Reflektierte Temperatur (%1):</translation>
    </message>
    <message>
        <source>Ambient temperature (%1):</source>
        <translation>Umgebungstemperatur (%1):</translation>
    </message>
    <message>
        <source>Reference temperature (%1):</source>
        <translation>Referenztemperatur (%1):</translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation>Bemerkung:</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::ImageWindow</name>
    <message>
        <source>This is not a thermal image Thermavist can read.</source>
        <translation>Dies ist kein Wärmebild, das Thermavist lesen kann.</translation>
    </message>
    <message>
        <source>A RAW file of this size needs its width and height.</source>
        <translation>Für eine RAW-Datei dieser Größe müssen Breite und Höhe angegeben werden.</translation>
    </message>
    <message>
        <source>The export could not be written:
%1</source>
        <translation>Der Export konnte nicht geschrieben werden:
%1</translation>
    </message>
    <message>
        <source>Raw Files (*.raw)</source>
        <translation>Rohdaten (*.raw)</translation>
    </message>
    <message>
        <source>Text Files(*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Exporting A/D values</source>
        <translation>A/D-Werte werden exportiert</translation>
    </message>
    <message>
        <source>Worksheet Files (*.xlsx)</source>
        <translation>Tabellendateien (*.xlsx)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>TIFF Files, 32-bit float (*.tif)</source>
        <translation>TIFF-Dateien, 32-Bit-Gleitkomma (*.tif)</translation>
    </message>
    <message>
        <source>Exporting temperatures</source>
        <translation>Temperaturen werden exportiert</translation>
    </message>
    <message>
        <source>The image has no rectangle, circle, line, polygon or combination whose pixels could be exported. Draw one first.</source>
        <translation>Das Bild hat kein Rechteck, keinen Kreis, keine Linie, kein Polygon und keine Kombination, deren Pixel exportiert werden könnten. Zeichnen Sie zuerst eines.</translation>
    </message>
    <message>
        <source>Select Analysis Object</source>
        <translation>Messobjekt auswählen</translation>
    </message>
    <message>
        <source>Export the pixels of:</source>
        <translation>Die Pixel exportieren von:</translation>
    </message>
    <message>
        <source>Unable to set Clipboard data</source>
        <translation>Die Daten konnten nicht in die Zwischenablage gelegt werden</translation>
    </message>
    <message>
        <source>IRI Files (*.IRI)</source>
        <translation>IRI-Dateien (*.IRI)</translation>
    </message>
    <message>
        <source>Camera JPEG Files (*.JPG)</source>
        <translation>Kamera-JPEG-Dateien (*.JPG)</translation>
    </message>
    <message>
        <source>Bmp Files_Without Palette (*.bmp)</source>
        <translation>BMP-Dateien ohne Farbskala (*.bmp)</translation>
    </message>
    <message>
        <source>Bmp Files_With Palette (*.bmp)</source>
        <translation>BMP-Dateien mit Farbskala (*.bmp)</translation>
    </message>
    <message>
        <source>Jpeg Files_Without Palette (*.jpg)</source>
        <translation>JPEG-Dateien ohne Farbskala (*.jpg)</translation>
    </message>
    <message>
        <source>Jpeg Files_With Palette (*.jpg)</source>
        <translation>JPEG-Dateien mit Farbskala (*.jpg)</translation>
    </message>
    <message>
        <source>Save Image as</source>
        <translation>Bild speichern unter</translation>
    </message>
    <message>
        <source>Cannot save %1:
%2</source>
        <translation>%1 kann nicht gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>The image has no temperature range to count.</source>
        <translation>Das Bild hat keinen Temperaturbereich, der gezählt werden könnte.</translation>
    </message>
    <message>
        <source>View Histogram</source>
        <translation>Histogramm anzeigen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The image has no area object.</source>
        <translation>Das Bild hat kein Flächenobjekt.</translation>
    </message>
    <message>
        <source>No temperature of this image lies at the dew point of %1 % and the air temperature given, so no pixel is marked.</source>
        <translation>Keine Temperatur dieses Bildes liegt am Taupunkt für %1 % und die angegebene Lufttemperatur; es wird kein Pixel markiert.</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::InformationBar</name>
    <message>
        <source>Range:</source>
        <translation>Messbereich:</translation>
    </message>
    <message>
        <source>Distance (m):</source>
        <translation>Entfernung (m):</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Maximum:</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>Minimum:</translation>
    </message>
    <message>
        <source>Reference:</source>
        <translation>Referenz:</translation>
    </message>
    <message>
        <source>Humidity:</source>
        <translation>Luftfeuchte:</translation>
    </message>
    <message>
        <source>Emissivity:</source>
        <translation>Emissionsgrad:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Uhrzeit:</translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation>Bemerkung:</translation>
    </message>
    <message>
        <source>Ambient:</source>
        <translation>Umgebung:</translation>
    </message>
    <message>
        <source>Pointer:</source>
        <translation>Zeiger:</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>Kamera:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::MainWindow</name>
    <message>
        <source>ToolBar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>RegionBar</source>
        <translation>Messobjektleiste</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Cannot open %1:
%2</source>
        <translation>%1 kann nicht geöffnet werden:
%2</translation>
    </message>
    <message>
        <source>Opening images</source>
        <translation>Bilder werden geöffnet</translation>
    </message>
    <message>
        <source>These files could not be opened:
%1</source>
        <translation>Diese Dateien konnten nicht geöffnet werden:
%1</translation>
    </message>
    <message>
        <source>No mail program is set up on this computer.</source>
        <translation>Auf diesem Computer ist kein E-Mail-Programm eingerichtet.</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>Cannot save %1:
%2</source>
        <translation>%1 kann nicht gespeichert werden:
%2</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Opening %1...</source>
        <translation>%1 wird geöffnet...</translation>
    </message>
    <message>
        <source>IRVideo Files (*.IRV *.irv);;Network camera films (*.AVI *.avi);;All files (*)</source>
        <translation>IRVideo-Dateien (*.IRV *.irv);;Filme der Netzwerkkamera (*.AVI *.avi);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open Film</source>
        <translation>Film öffnen</translation>
    </message>
    <message>
        <source>Double-click a capture to open it</source>
        <translation>Doppelklick öffnet die Aufnahme</translation>
    </message>
    <message>
        <source>Captured Images</source>
        <translation>Aufgenommene Bilder</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::OpenImageDialog</name>
    <message>
        <source>Open Image</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>Keine Vorschau</translation>
    </message>
    <message>
        <source>Not a thermal image.</source>
        <translation>Kein Wärmebild.</translation>
    </message>
    <message>
        <source>%1 × %2 pixels
Maximum: %3
Minimum: %4</source>
        <translation>%1 × %2 Pixel
Maximum: %3
Minimum: %4</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::PaletteBar</name>
    <message>
        <source>Palette%1</source>
        <translation>Palette%1</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::RawSizeDialog</name>
    <message>
        <source>RAW Image Size</source>
        <translation>Größe des RAW-Bildes</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> Pixel</translation>
    </message>
    <message>
        <source>This RAW file holds %1 bytes, which no camera&apos;s frame size matches. Give the width and height of its frame: two bytes a pixel.</source>
        <translation>Diese RAW-Datei enthält %1 Byte; das passt zu keiner Bildgröße einer Kamera. Geben Sie Breite und Höhe des Bildes an: zwei Byte je Pixel.</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>%1 × %2 pixels make %3 bytes, not %4.</source>
        <translation>%1 × %2 Pixel ergeben %3 Byte, nicht %4.</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::StatusProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::SystemReportDialog</name>
    <message>
        <source>System Info</source>
        <translation>Systeminformationen</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::TipDialog</name>
    <message>
        <source>Tip of the Day</source>
        <translation>Tipp des Tages</translation>
    </message>
    <message>
        <source>Did you know...</source>
        <translation>Wussten Sie schon...</translation>
    </message>
    <message>
        <source>&amp;Show Tips on StartUp</source>
        <translation>Tipps beim &amp;Start anzeigen</translation>
    </message>
    <message>
        <source>&amp;Next Tip</source>
        <translation>&amp;Nächster Tipp</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Tips file does not exist in the prescribed directory</source>
        <translation>Die Tippdatei ist im vorgesehenen Verzeichnis nicht vorhanden.</translation>
    </message>
    <message>
        <source>Trouble reading the tips file</source>
        <translation>Fehler beim Lesen der Tippdatei.</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::VideoWindow</name>
    <message>
        <source>%1 (live)</source>
        <translation>%1 (live)</translation>
    </message>
    <message>
        <source>A video is kept with Record; Capture saves the current frame.</source>
        <translation>Ein Video wird mit Aufnahme gespeichert; Erfassen speichert das aktuelle Bild.</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Rückwärts</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Erfassen</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>Kalibrieren</translation>
    </message>
    <message>
        <source>Auto Adjust</source>
        <translation>Automatische Anpassung</translation>
    </message>
    <message>
        <source>Load Curve...</source>
        <translation>Kurve laden...</translation>
    </message>
    <message>
        <source>Curve %1 loaded.</source>
        <translation>Kurve %1 geladen.</translation>
    </message>
    <message>
        <source>The picture has no temperature range to count yet.</source>
        <translation>Das Bild hat noch keinen Temperaturbereich zum Zählen.</translation>
    </message>
    <message>
        <source>Alarm: the maximum %1 is above the limit.</source>
        <translation>Alarm: das Maximum %1 liegt über der Grenze.</translation>
    </message>
    <message>
        <source>Alarm: the minimum %1 is below the limit.</source>
        <translation>Alarm: das Minimum %1 liegt unter der Grenze.</translation>
    </message>
    <message>
        <source>Cannot create the capture folder %1.</source>
        <translation>Der Aufnahmeordner %1 kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::VoicePlayer</name>
    <message>
        <source>The voice note could not be played.</source>
        <translation>Die Sprachnotiz konnte nicht abgespielt werden.</translation>
    </message>
</context>
<context>
    <name>tv::report::ui::ImageChartWindow</name>
    <message>
        <source>Capture time</source>
        <translation>Aufnahmezeit</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Temperature (%1)</source>
        <translation>Temperatur (%1)</translation>
    </message>
</context>
<context>
    <name>tv::video::CSerialCtrl</name>
    <message>
        <source>Port %1 is not one of 1 to %2</source>
        <translation>Schnittstelle %1 liegt nicht zwischen 1 und %2</translation>
    </message>
    <message>
        <source>A write buffer of %1 bytes is not between 1 and %2</source>
        <translation>Ein Schreibpuffer von %1 Byte liegt nicht zwischen 1 und %2</translation>
    </message>
    <message>
        <source>The port cannot be opened</source>
        <translation>Die Schnittstelle kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::AnalysisTableModel</name>
    <message>
        <source>Frame</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Value %1</source>
        <translation>Wert %1</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CAlarmSettingDlg</name>
    <message>
        <source>Alarm Setting</source>
        <translation>Alarmeinstellung</translation>
    </message>
    <message>
        <source>&amp;High alarm above</source>
        <translation>&amp;Hochalarm über</translation>
    </message>
    <message>
        <source>&amp;Low alarm below</source>
        <translation>&amp;Tiefalarm unter</translation>
    </message>
    <message>
        <source>&amp;Save the frame on an alarm</source>
        <translation>Bild bei Alarm &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Interval between alarms (s)</source>
        <translation>&amp;Abstand zwischen Alarmen (s)</translation>
    </message>
    <message>
        <source>Limits in degrees of the picture&apos;s unit. The sound and the save repeat at most once per interval while the limit stays crossed.</source>
        <translation>Grenzen in Grad der Bildeinheit. Ton und Speichern wiederholen sich höchstens einmal je Abstand, solange die Grenze überschritten bleibt.</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CAnalysisRecorderWnd</name>
    <message>
        <source>IR Analyse Object Data</source>
        <translation>IR-Analyseobjektdaten</translation>
    </message>
    <message>
        <source>The recorded rows are not saved yet. Save them in %1?</source>
        <translation>Die aufgezeichneten Zeilen sind noch nicht gespeichert. In %1 speichern?</translation>
    </message>
    <message>
        <source>By &amp;time, every</source>
        <translation>Nach &amp;Zeit, alle</translation>
    </message>
    <message>
        <source>By &amp;frames, every</source>
        <translation>Nach &amp;Bildern, alle</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source> frames</source>
        <translation> Bilder</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;topp</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>Spei&amp;chern</translation>
    </message>
    <message>
        <source>Saves the rows as CSV and as a workbook in %1</source>
        <translation>Speichert die Zeilen als CSV und als Arbeitsmappe in %1</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s)</source>
        <translation>
            <numerusform>%n Zeile</numerusform>
            <numerusform>%n Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source> — recording</source>
        <translation> — Aufzeichnung läuft</translation>
    </message>
    <message>
        <source>Saved %1 and %2.</source>
        <translation>%1 und %2 gespeichert.</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CAutoCaptureSetDlg</name>
    <message>
        <source>Auto Capture Setting</source>
        <translation>Einstellung der automatischen Aufnahme</translation>
    </message>
    <message>
        <source>By &amp;time, every</source>
        <translation>Nach &amp;Zeit, alle</translation>
    </message>
    <message>
        <source>By &amp;frames, every</source>
        <translation>Nach &amp;Bildern, alle</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>frames</source>
        <translation>Bilder</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CCameraDownloadDlg</name>
    <message>
        <source>KL Radiometex R-series Device</source>
        <translation>KL Radiometex R-Serie Gerät</translation>
    </message>
    <message>
        <source>R8 Device</source>
        <translation>R8-Gerät</translation>
    </message>
    <message>
        <source>KL Radiometex 5100 Device</source>
        <translation>KL Radiometex 5100 Gerät</translation>
    </message>
    <message>
        <source>Radiometex V9 Device</source>
        <translation>Radiometex V9 Gerät</translation>
    </message>
    <message>
        <source>Image %1 is already in the folder as %2 (%3). Replace it?</source>
        <translation>Bild %1 liegt schon als %2 (%3) im Ordner. Ersetzen?</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>Ü&amp;berschreiben</translation>
    </message>
    <message>
        <source>Overwrite &amp;All</source>
        <translation>&amp;Alle überschreiben</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>Ü&amp;berspringen</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v von %m</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>&amp;Von</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>&amp;Target folder</source>
        <translation>&amp;Zielordner</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>&amp;Herunterladen</translation>
    </message>
    <message>
        <source>&amp;Erase</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Synchronize &amp;Time</source>
        <translation>&amp;Zeit abgleichen</translation>
    </message>
    <message>
        <source>Images in the camera: 0 — %1</source>
        <translation>Bilder in der Kamera: 0 — %1</translation>
    </message>
    <message>
        <source>Camera %1 · %2 · serial %3</source>
        <translation>Kamera %1 · %2 · Seriennummer %3</translation>
    </message>
    <message>
        <source>Images in the camera: %1</source>
        <translation>Bilder in der Kamera: %1</translation>
    </message>
    <message>
        <source>Target folder</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CDeviceControlDlg</name>
    <message>
        <source>Device Control</source>
        <translation>Gerätesteuerung</translation>
    </message>
    <message>
        <source>Focus +</source>
        <translation>Fokus +</translation>
    </message>
    <message>
        <source>Focus -</source>
        <translation>Fokus -</translation>
    </message>
    <message>
        <source>Hold a button down to move the focus.</source>
        <translation>Halten Sie eine Taste gedrückt, um den Fokus zu verstellen.</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CLoadCurveDlg</name>
    <message>
        <source>Load Curve</source>
        <translation>Kurve laden</translation>
    </message>
    <message>
        <source>Select another curve</source>
        <translation>Wählen Sie eine andere Kurve</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CQA102ControlDlg</name>
    <message>
        <source>QA102 Control</source>
        <translation>QA102-Steuerung</translation>
    </message>
    <message>
        <source>Hold F3 or F4 to send its command to the camera.</source>
        <translation>Halten Sie F3 oder F4, um den Befehl an die Kamera zu senden.</translation>
    </message>
    <message>
        <source>Special Function</source>
        <translation>Sonderfunktion</translation>
    </message>
    <message>
        <source>Measuring range</source>
        <translation>Messbereich</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>Temperatur:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Range %1</source>
        <translation>Bereich %1</translation>
    </message>
    <message>
        <source>The camera is already in measuring range %1.</source>
        <translation>Die Kamera ist bereits im Messbereich %1.</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CSelectDeviceDlg</name>
    <message>
        <source>Select Device Type</source>
        <translation>Gerätetyp auswählen</translation>
    </message>
    <message>
        <source>Please select the thermal image device type:</source>
        <translation>Bitte wählen Sie den Typ der Wärmebildkamera:</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CTrackViewDlg</name>
    <message>
        <source>Track View</source>
        <translation>Verlaufsansicht</translation>
    </message>
    <message>
        <source>Double-click for the limits and colours; F11 saves the chart.</source>
        <translation>Doppelklick für Grenzen und Farben; F11 speichert das Diagramm.</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CTrackViewSet</name>
    <message>
        <source>Track View Setting</source>
        <translation>Einstellung der Verlaufsansicht</translation>
    </message>
    <message>
        <source>&amp;Keep these limits (otherwise they follow the frame)</source>
        <translation>Diese Grenzen &amp;beibehalten (sonst folgen sie dem Bild)</translation>
    </message>
    <message>
        <source>&amp;Upper limit</source>
        <translation>&amp;Obere Grenze</translation>
    </message>
    <message>
        <source>&amp;Lower limit</source>
        <translation>&amp;Untere Grenze</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Hintergrund</translation>
    </message>
    <message>
        <source>&amp;Curve</source>
        <translation>&amp;Kurve</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CVideoView</name>
    <message>
        <source>Frame of the recording</source>
        <translation>Bild der Aufnahme</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Aufnahme nach %1</translation>
    </message>
</context>
</TS>
