<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>Commands</name>
    <message>
        <source>&amp;Open Image...	Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Image	Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Image as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Video...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Film...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Wizard...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FReport</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export A/D Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Temperature Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KL Radiometex R-series Device ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KL Radiometex 5100 Device...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R8 Device...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiometex V9 Device...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90 CW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>90 CCW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>150%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>300%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>400%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>500%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In	Ctrl++</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out	Ctrl+-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rulers	 Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hand	 Ctrl+H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gauge Setting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gauge Advance Setting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Fusion...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play &amp;Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Property...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gaussian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soften</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Median</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Noise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dilate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show MaxTemp Pos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show MinTemp Pos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Profile...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isotherm...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Histogram...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Histogram...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Spot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Polygon Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Rectangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Polygon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add DeltaTwo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Merge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Overlap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decompose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delect All Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Track View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IRV-&gt;AVI...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Chart...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denoise(Ctrl+Shift+D)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dew Point Identification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Mosaic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled &amp;Alarm(Ctrl+A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm &amp;Setting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Record Analysis Data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Control...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Adjust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cap&amp;ture	Ctrl+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Play	Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Backward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Record	Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibrate (F2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter + </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter - </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter 1 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter 2 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QA102 Control...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Adjust Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Adjust Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set BlackBody Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save BlackBody Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Remove Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Remove Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use BlackBody</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Visual Video  Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Visual Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gauge Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Palette Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DataView Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History Picture Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language17</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language18</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language19</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language21</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ti&amp;p of the Day...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Thermavist...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bug Report...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Image...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Thermal Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert &amp;Photo...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert &amp;Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert VoiceComment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MaxTemp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MinTemp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Analysis Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Analysis...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy	 Ctrl+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export To Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Focusing	CTRL+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedback...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;Word Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xcel Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;Image Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;Analyser Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mirror</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Combine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Multi-Isotherm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto &amp;Capture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KL Radiometex 5100 Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KL Radiometex 5200 Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KL Radiometex 5300 Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KL Radiometex 5400 Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KL Radiometex 5500 Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R8 Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiometex V9 Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Measure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Save Image as</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Did you know...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips file does not exist in the prescribed directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trouble reading the tips file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermavist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Thermavist
Thermavist
IR Image(*.IRI)
.IRI
IRI
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DataView</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AvgTemp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KL Radiometex R-series device cannot be opened. Please check if it is connected!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Target directory does not exist. Do you want to create it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The default language is changed.Do you want to restart application?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot excute MS Excel Application!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report.doc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MaxTemp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MinTemp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeltaTemp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bug Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Word Report
Word Report
Word(*.doc)
.doc
doc
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word templates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create report file was failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visual Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VisPicture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temp-A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temp-B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can not open  device!
Please check whether the cable is connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IR Files(*.IRI,*.IMG,*.JPG)|*.IRI;*.IMG;*.JPG|IMG Files(*.IMG)|*.IMG|IRI Files(*.IRI)|*.IRI|JPG Files(*.JPG)|*.JPG|||</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IRVideo Files(*.IRV)|*.IRV||</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File range error!
 Please check!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print document occur an error,please check you print.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication error,please try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
IRVideo
IRVideo
IRVideo(*.IRV)
.IRV
IRV
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%d file(s) was read from KL Radiometex R-series.

The file was store at [%s].</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All file was erased!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gauge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronize time success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open COM port!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are not enough spaces in the disk %s,please change the save position.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The No:%d file checksum error,Please try it again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radiate Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Excel Report
Excel Report
Excel(*.xls)
.xls
xls
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RV9 device cannot be opened. Please check if it is connected!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::AboutDialog</name>
    <message>
        <source>About Thermavist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Built %1 with compiler %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running with:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CBugReportDlg</name>
    <message>
        <source>BUG REPORT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System information file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infrared picture file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create System Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Mail...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system information could not be written to %1.
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program is set up to open %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvex IR Files (*.IRI *.IMG *.JPG);;Orvex IMG Files (*.IMG);;Orvex IRI Files (*.IRI)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No mail program is set up to send this report.
Please send the files to %1 yourself.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CExitDlg</name>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When enter the system next time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the recentest file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t open any file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open video device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not open this dialog box .</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CImageSetupPage</name>
    <message>
        <source>yy/mm/dd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dd/mm/yy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm/dd/yy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thermal Image Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Template Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Saved Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CSetupSheet</name>
    <message>
        <source>Thermal Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update track view: %1 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CVideoStepPage</name>
    <message>
        <source>Palette%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Film Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Palette:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update track view </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Saved Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kinescope Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as IRI or JPG file only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open as new IRI or JPG File.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as IRI or JPG file and open it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::DataViewBar</name>
    <message>
        <source>Object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::FolderField</name>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::HelpWindow</name>
    <message>
        <source>Thermavist Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help file %1 could not be found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::ImageWindow</name>
    <message>
        <source>This is not a thermal image Thermavist can read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A RAW file of this size needs its width and height.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::InformationBar</name>
    <message>
        <source>Range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance (m):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Humidity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emissivity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ambient:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::MainWindow</name>
    <message>
        <source>ToolBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RegionBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open %1:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files could not be opened:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No mail program is set up on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save %1:
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::OpenImageDialog</name>
    <message>
        <source>Open Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a thermal image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 × %2 pixels
Maximum: %3
Minimum: %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::PaletteBar</name>
    <message>
        <source>Palette%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::StatusProgress</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::SystemReportDialog</name>
    <message>
        <source>System Info</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tv::app::ui::TipDialog</name>
    <message>
        <source>Tip of the Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Did you know...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show Tips on StartUp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips file does not exist in the prescribed directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trouble reading the tips file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
