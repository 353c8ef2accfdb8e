<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CImageChartDlg</name>
    <message>
        <source>Image Chart</source>
        <translation>图像图表</translation>
    </message>
    <message>
        <source>Move the image up</source>
        <translation>图像上移</translation>
    </message>
    <message>
        <source>Move the image down</source>
        <translation>图像下移</translation>
    </message>
    <message>
        <source>Remove the image and its objects</source>
        <translation>移除图像及其对象</translation>
    </message>
    <message>
        <source>Select Image</source>
        <translation>选择图像</translation>
    </message>
    <message>
        <source>Select Analyse Objects</source>
        <translation>选择分析对象</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>添加图像</translation>
    </message>
    <message>
        <source>Open Image</source>
        <translation>打开图像</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Build Chart</source>
        <translation>生成图表</translation>
    </message>
    <message>
        <source>Export Data</source>
        <translation>导出数据</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>(no value)</source>
        <translation>（无值）</translation>
    </message>
    <message>
        <source>%1 of %2 images checked, %3 series</source>
        <translation>已选 %1/%2 幅图像，%3 个序列</translation>
    </message>
    <message>
        <source>Adding images</source>
        <translation>正在添加图像</translation>
    </message>
    <message>
        <source>... and %1 more.</source>
        <translation>……另有 %1 个。</translation>
    </message>
    <message>
        <source>These images could not be added:
%1</source>
        <translation>以下图像无法添加：
%1</translation>
    </message>
    <message>
        <source>No thermal image is open.</source>
        <translation>没有打开的热像图。</translation>
    </message>
    <message>
        <source>There is nothing to chart: check at least one image and one of its objects with a value.</source>
        <translation>没有可绘制的数据：请至少勾选一幅图像及其一个有值的对象。</translation>
    </message>
    <message>
        <source>txt File (*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Excel File (*.xls)</source>
        <translation>Excel 文件 (*.xls)</translation>
    </message>
    <message>
        <source>Image Chart Files (*.IRD *.ird)</source>
        <translation>图像图表文件 (*.IRD *.ird)</translation>
    </message>
</context>
<context>
    <name>CameraModels</name>
    <message>
        <source> (emulated)</source>
        <translation> (模拟)</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>&amp;Open Image...	Ctrl+O</source>
        <translation>打开图像(&amp;O)...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save Image	Ctrl+S</source>
        <translation>保存图像(&amp;S)	Ctrl+S</translation>
    </message>
    <message>
        <source>Save Image as...</source>
        <translation>图像另存为...</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Print...	Ctrl+P</source>
        <translation>打印(&amp;P)...	Ctrl+P</translation>
    </message>
    <message>
        <source>Device Video...</source>
        <translation>设备视频...</translation>
    </message>
    <message>
        <source>Open Film...</source>
        <translation>打开录像...</translation>
    </message>
    <message>
        <source>Setup...</source>
        <translation>系统设置...</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>打开...</translation>
    </message>
    <message>
        <source>Report Wizard...</source>
        <translation>报告向导...</translation>
    </message>
    <message>
        <source>FReport</source>
        <translation>FReport</translation>
    </message>
    <message>
        <source>Export A/D Values</source>
        <translation>导出 A/D 值</translation>
    </message>
    <message>
        <source>Export Temperature Values</source>
        <translation>导出温度值</translation>
    </message>
    <message>
        <source>KL Radiometex R-series Device ...</source>
        <translation>KL Radiometex R-series 设备 ...</translation>
    </message>
    <message>
        <source>KL Radiometex 5100 Device...</source>
        <translation>KL Radiometex 5100 设备...</translation>
    </message>
    <message>
        <source>R8 Device...</source>
        <translation>R8 设备...</translation>
    </message>
    <message>
        <source>Radiometex V9 Device...</source>
        <translation>Radiometex V9 设备...</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>最近的文件</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>Palette1</source>
        <translation>调色板1</translation>
    </message>
    <message>
        <source>Palette2</source>
        <translation>调色板2</translation>
    </message>
    <message>
        <source>Palette3</source>
        <translation>调色板3</translation>
    </message>
    <message>
        <source>Palette4</source>
        <translation>调色板4</translation>
    </message>
    <message>
        <source>Palette5</source>
        <translation>调色板5</translation>
    </message>
    <message>
        <source>Palette6</source>
        <translation>调色板6</translation>
    </message>
    <message>
        <source>Palette7</source>
        <translation>调色板7</translation>
    </message>
    <message>
        <source>Palette8</source>
        <translation>调色板8</translation>
    </message>
    <message>
        <source>Palette9</source>
        <translation>调色板9</translation>
    </message>
    <message>
        <source>90 CW</source>
        <translation>顺时针 90°</translation>
    </message>
    <message>
        <source>90 CCW</source>
        <translation>逆时针 90°</translation>
    </message>
    <message>
        <source>Horizontal </source>
        <translation>水平 </translation>
    </message>
    <message>
        <source>Vertical </source>
        <translation>垂直 </translation>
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
        <translation>自定义</translation>
    </message>
    <message>
        <source>Zoom In	Ctrl++</source>
        <translation>放大	Ctrl++</translation>
    </message>
    <message>
        <source>Zoom Out	Ctrl+-</source>
        <translation>缩小	Ctrl+-</translation>
    </message>
    <message>
        <source>Rulers	 Ctrl+R</source>
        <translation>标尺	 Ctrl+R</translation>
    </message>
    <message>
        <source>Hand	 Ctrl+H</source>
        <translation>平移	 Ctrl+H</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>小</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>大</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>实际大小</translation>
    </message>
    <message>
        <source>Gauge Setting...</source>
        <translation>色标设置...</translation>
    </message>
    <message>
        <source>Gauge Advance Setting...</source>
        <translation>色标高级设置...</translation>
    </message>
    <message>
        <source>Image Fusion...</source>
        <translation>图像融合...</translation>
    </message>
    <message>
        <source>Play &amp;Sound</source>
        <translation>播放声音(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Property...</source>
        <translation>属性(&amp;P)...</translation>
    </message>
    <message>
        <source>Property...</source>
        <translation>属性...</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>模糊</translation>
    </message>
    <message>
        <source>Emboss</source>
        <translation>浮雕</translation>
    </message>
    <message>
        <source>Gaussian</source>
        <translation>高斯</translation>
    </message>
    <message>
        <source>Soften</source>
        <translation>柔化</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>锐化</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>边缘</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>中值</translation>
    </message>
    <message>
        <source>Add Noise</source>
        <translation>添加噪声</translation>
    </message>
    <message>
        <source>Erode</source>
        <translation>腐蚀</translation>
    </message>
    <message>
        <source>Dilate</source>
        <translation>膨胀</translation>
    </message>
    <message>
        <source>Contour</source>
        <translation>轮廓</translation>
    </message>
    <message>
        <source>Jitter</source>
        <translation>抖动</translation>
    </message>
    <message>
        <source>Celsius</source>
        <translation>摄氏度</translation>
    </message>
    <message>
        <source>Fahrenheit</source>
        <translation>华氏度</translation>
    </message>
    <message>
        <source>Show MaxTemp Pos</source>
        <translation>显示最高温度位置</translation>
    </message>
    <message>
        <source>Show MinTemp Pos</source>
        <translation>显示最低温度位置</translation>
    </message>
    <message>
        <source>Show Profile...</source>
        <translation>显示温度剖面...</translation>
    </message>
    <message>
        <source>Isotherm...</source>
        <translation>等温线...</translation>
    </message>
    <message>
        <source>Image Histogram...</source>
        <translation>图像直方图...</translation>
    </message>
    <message>
        <source>Other Histogram...</source>
        <translation>其他直方图...</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>显示直方图</translation>
    </message>
    <message>
        <source>Add Spot</source>
        <translation>添加测温点</translation>
    </message>
    <message>
        <source>Add Line</source>
        <translation>添加测温线</translation>
    </message>
    <message>
        <source>Add Polygon Line</source>
        <translation>添加折线</translation>
    </message>
    <message>
        <source>Add Rectangle</source>
        <translation>添加矩形</translation>
    </message>
    <message>
        <source>Add Circle</source>
        <translation>添加圆</translation>
    </message>
    <message>
        <source>Add Polygon</source>
        <translation>添加多边形</translation>
    </message>
    <message>
        <source>Add DeltaTwo</source>
        <translation>添加两点温差</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation>交集</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>相减</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>Not Overlap</source>
        <translation>非重叠区域</translation>
    </message>
    <message>
        <source>Decompose</source>
        <translation>分解</translation>
    </message>
    <message>
        <source>Delete Object</source>
        <translation>删除测温对象</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delect All Objects</source>
        <translation>删除所有测温对象</translation>
    </message>
    <message>
        <source>Show Track View</source>
        <translation>显示趋势图</translation>
    </message>
    <message>
        <source>Setting...</source>
        <translation>设置...</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>IRV-&gt;AVI...</source>
        <translation>IRV-&gt;AVI...</translation>
    </message>
    <message>
        <source>Image Chart...</source>
        <translation>图像图表...</translation>
    </message>
    <message>
        <source>Denoise(Ctrl+Shift+D)</source>
        <translation>降噪(Ctrl+Shift+D)</translation>
    </message>
    <message>
        <source>Dew Point Identification</source>
        <translation>露点识别</translation>
    </message>
    <message>
        <source>Image Mosaic</source>
        <translation>图像拼接</translation>
    </message>
    <message>
        <source>Enabled &amp;Alarm(Ctrl+A)</source>
        <translation>启用报警(&amp;A)(Ctrl+A)</translation>
    </message>
    <message>
        <source>Alarm &amp;Setting...</source>
        <translation>报警设置(&amp;S)...</translation>
    </message>
    <message>
        <source>Auto Capture</source>
        <translation>自动抓拍</translation>
    </message>
    <message>
        <source>&amp;Record Analysis Data...</source>
        <translation>记录分析数据(&amp;R)...</translation>
    </message>
    <message>
        <source>Device Control...</source>
        <translation>设备控制...</translation>
    </message>
    <message>
        <source>Auto Adjust</source>
        <translation>自动调节</translation>
    </message>
    <message>
        <source>Cap&amp;ture	Ctrl+T</source>
        <translation>抓拍(&amp;T)	Ctrl+T</translation>
    </message>
    <message>
        <source>&amp;Play	Ctrl+P</source>
        <translation>播放(&amp;P)	Ctrl+P</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>快进(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Backward</source>
        <translation>快退(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Record	Ctrl+R</source>
        <translation>录像(&amp;R)	Ctrl+R</translation>
    </message>
    <message>
        <source>Calibrate (F2)</source>
        <translation>校准 (F2)</translation>
    </message>
    <message>
        <source>Filter + </source>
        <translation>滤光片 + </translation>
    </message>
    <message>
        <source>Filter - </source>
        <translation>滤光片 - </translation>
    </message>
    <message>
        <source>Filter 1 </source>
        <translation>滤光片 1 </translation>
    </message>
    <message>
        <source>Filter 2 </source>
        <translation>滤光片 2 </translation>
    </message>
    <message>
        <source>QA102 Control...</source>
        <translation>QA102 控制...</translation>
    </message>
    <message>
        <source>Filter 1</source>
        <translation>滤光片 1</translation>
    </message>
    <message>
        <source>Filter 2</source>
        <translation>滤光片 2</translation>
    </message>
    <message>
        <source>Filter 3</source>
        <translation>滤光片 3</translation>
    </message>
    <message>
        <source>Control...</source>
        <translation>控制...</translation>
    </message>
    <message>
        <source>Set Adjust Point</source>
        <translation>设置校正点</translation>
    </message>
    <message>
        <source>Save Adjust Point</source>
        <translation>保存校正点</translation>
    </message>
    <message>
        <source>Set BlackBody Position</source>
        <translation>设置黑体位置</translation>
    </message>
    <message>
        <source>Save BlackBody Position</source>
        <translation>保存黑体位置</translation>
    </message>
    <message>
        <source>Set Remove Area</source>
        <translation>设置剔除区域</translation>
    </message>
    <message>
        <source>Save Remove Area</source>
        <translation>保存剔除区域</translation>
    </message>
    <message>
        <source>Use BlackBody</source>
        <translation>使用黑体</translation>
    </message>
    <message>
        <source>Show Visual Video  Ctrl+V</source>
        <translation>显示可见光视频  Ctrl+V</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Show Visual Image</source>
        <translation>显示可见光图像</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>工具栏(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>状态栏(&amp;S)</translation>
    </message>
    <message>
        <source>Gauge Bar</source>
        <translation>色标栏</translation>
    </message>
    <message>
        <source>&amp;Palette Bar</source>
        <translation>调色板栏(&amp;P)</translation>
    </message>
    <message>
        <source>DataView Bar</source>
        <translation>数据视图栏</translation>
    </message>
    <message>
        <source>Information Bar</source>
        <translation>信息栏</translation>
    </message>
    <message>
        <source>History Picture Bar</source>
        <translation>历史图像栏</translation>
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
        <translation>层叠(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>平铺(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>帮助主题(&amp;H)</translation>
    </message>
    <message>
        <source>What is new</source>
        <translation>新功能</translation>
    </message>
    <message>
        <source>Ti&amp;p of the Day...</source>
        <translation>每日提示(&amp;P)...</translation>
    </message>
    <message>
        <source>&amp;About Thermavist...</source>
        <translation>关于 Thermavist(&amp;A)...</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>反馈</translation>
    </message>
    <message>
        <source>Bug Report...</source>
        <translation>错误报告...</translation>
    </message>
    <message>
        <source>Select Image...</source>
        <translation>选择图像...</translation>
    </message>
    <message>
        <source>Insert Thermal Image</source>
        <translation>插入热像</translation>
    </message>
    <message>
        <source>Insert &amp;Photo...</source>
        <translation>插入照片(&amp;P)...</translation>
    </message>
    <message>
        <source>Insert &amp;Profile</source>
        <translation>插入温度剖面(&amp;P)</translation>
    </message>
    <message>
        <source>Insert VoiceComment</source>
        <translation>插入语音注释</translation>
    </message>
    <message>
        <source>Property Table</source>
        <translation>属性表</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>发射率</translation>
    </message>
    <message>
        <source>Humidity</source>
        <translation>湿度</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>Ambient</source>
        <translation>环境温度</translation>
    </message>
    <message>
        <source>MaxTemp</source>
        <translation>最高温度</translation>
    </message>
    <message>
        <source>MinTemp</source>
        <translation>最低温度</translation>
    </message>
    <message>
        <source>Created Time</source>
        <translation>创建时间</translation>
    </message>
    <message>
        <source>Created Date</source>
        <translation>创建日期</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Insert Analysis Result</source>
        <translation>插入分析结果</translation>
    </message>
    <message>
        <source>Insert Analysis...</source>
        <translation>插入分析...</translation>
    </message>
    <message>
        <source>&amp;Copy	 Ctrl+C</source>
        <translation>复制(&amp;C)	 Ctrl+C</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Export To Clipboard</source>
        <translation>导出到剪贴板</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>打开(&amp;O)...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>保存(&amp;S)	Ctrl+S</translation>
    </message>
    <message>
        <source>Auto Focusing	CTRL+F</source>
        <translation>自动对焦	CTRL+F</translation>
    </message>
    <message>
        <source>Feedback...</source>
        <translation>反馈...</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Add Vector</source>
        <translation>添加顶点</translation>
    </message>
    <message>
        <source>Delete Vector</source>
        <translation>删除顶点</translation>
    </message>
</context>
<context>
    <name>ImageChartWindow</name>
    <message>
        <source>Image Chart</source>
        <translation>图像图表</translation>
    </message>
    <message>
        <source>Reset Zoom</source>
        <translation>重置缩放</translation>
    </message>
    <message>
        <source>Show every image again after zooming with the mouse</source>
        <translation>鼠标缩放后重新显示全部图像</translation>
    </message>
    <message>
        <source>Save Picture...</source>
        <translation>保存图片...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>PNG Files (*.png)</source>
        <translation>PNG 文件 (*.png)</translation>
    </message>
    <message>
        <source>Jpeg Files (*.jpg)</source>
        <translation>JPEG 文件 (*.jpg)</translation>
    </message>
    <message>
        <source>Save Picture</source>
        <translation>保存图片</translation>
    </message>
    <message>
        <source>Cannot save the picture %1:
%2</source>
        <translation>无法保存图片 %1：
%2</translation>
    </message>
</context>
<context>
    <name>LimitFields</name>
    <message>
        <source>&quot;%1&quot; is not a temperature. Enter the limit as a number, for example 100.0.</source>
        <translation>“%1”不是温度。请输入数字界限，例如 100.0。</translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;Word Report</source>
        <translation>Word 报告(&amp;W)</translation>
    </message>
    <message>
        <source>E&amp;xcel Report</source>
        <translation>Excel 报告(&amp;X)</translation>
    </message>
    <message>
        <source>Export &amp;Image Data</source>
        <translation>导出图像数据(&amp;I)</translation>
    </message>
    <message>
        <source>Export &amp;Analyser Data</source>
        <translation>导出分析数据(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Palette</source>
        <translation>调色板(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Rotate</source>
        <translation>旋转(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Mirror</source>
        <translation>镜像(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>缩放(&amp;Z)</translation>
    </message>
    <message>
        <source>C&amp;ursor</source>
        <translation>光标(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Filter</source>
        <translation>滤镜(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Combine</source>
        <translation>组合(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Multi-Isotherm</source>
        <translation>多等温线(&amp;M)</translation>
    </message>
    <message>
        <source>Auto &amp;Capture</source>
        <translation>自动抓拍(&amp;C)</translation>
    </message>
    <message>
        <source>KL Radiometex 5100 Control</source>
        <translation>KL Radiometex 5100 控制</translation>
    </message>
    <message>
        <source>KL Radiometex 5200 Control</source>
        <translation>KL Radiometex 5200 控制</translation>
    </message>
    <message>
        <source>KL Radiometex 5300 Control</source>
        <translation>KL Radiometex 5300 控制</translation>
    </message>
    <message>
        <source>KL Radiometex 5400 Control</source>
        <translation>KL Radiometex 5400 控制</translation>
    </message>
    <message>
        <source>KL Radiometex 5500 Control</source>
        <translation>KL Radiometex 5500 控制</translation>
    </message>
    <message>
        <source>R8 Control</source>
        <translation>R8 控制</translation>
    </message>
    <message>
        <source>Radiometex V9 Control</source>
        <translation>Radiometex V9 控制</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>语言(&amp;L)</translation>
    </message>
    <message>
        <source>Insert Property</source>
        <translation>插入属性</translation>
    </message>
    <message>
        <source>Insert Histogram</source>
        <translation>插入直方图</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>插入(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Image</source>
        <translation>图像(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Measure</source>
        <translation>测量(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Video</source>
        <translation>视频(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>工具(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>窗口(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Save Image as</source>
        <translation>图像另存为</translation>
    </message>
</context>
<context>
    <name>SerialCommands</name>
    <message>
        <source>The system switched to measuring range %1.</source>
        <translation>系统已切换到测量范围 %1。</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Did you know...</source>
        <translation>您知道吗...</translation>
    </message>
    <message>
        <source>Tips file does not exist in the prescribed directory</source>
        <translation>提示文件不在指定目录中。</translation>
    </message>
    <message>
        <source>Trouble reading the tips file</source>
        <translation>读取提示文件时出错。</translation>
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
红外图像(*.IRI)
.IRI
IRI
</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>DataView</source>
        <translation>数据视图</translation>
    </message>
    <message>
        <source>Insert Property</source>
        <translation>插入属性</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>AvgTemp</source>
        <translation>平均温度</translation>
    </message>
    <message>
        <source>Image Palette</source>
        <translation>图像调色板</translation>
    </message>
    <message>
        <source>KL Radiometex R-series device cannot be opened. Please check if it is connected!</source>
        <translation>无法打开 KL Radiometex R-series 设备。请检查设备是否已连接！</translation>
    </message>
    <message>
        <source>Target directory does not exist. Do you want to create it?</source>
        <translation>目标目录不存在。是否创建？</translation>
    </message>
    <message>
        <source>The default language is changed.Do you want to restart application?</source>
        <translation>默认语言已更改。是否重新启动应用程序？</translation>
    </message>
    <message>
        <source>Cannot excute MS Excel Application!</source>
        <translation>无法启动 MS Excel 应用程序！</translation>
    </message>
    <message>
        <source>Report.doc</source>
        <translation>报告.doc</translation>
    </message>
    <message>
        <source>MaxTemp</source>
        <translation>最高温度</translation>
    </message>
    <message>
        <source>MinTemp</source>
        <translation>最低温度</translation>
    </message>
    <message>
        <source>DeltaTemp</source>
        <translation>温差</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>反馈</translation>
    </message>
    <message>
        <source>Bug Report</source>
        <translation>错误报告</translation>
    </message>
    <message>
        <source>Object Parameter</source>
        <translation>测温对象参数</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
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
Word 报告
Word 报告
Word 文档(*.doc)
.doc
doc
</translation>
    </message>
    <message>
        <source>Emissivity</source>
        <translation>发射率</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Word Document</source>
        <translation>Word 文档</translation>
    </message>
    <message>
        <source>Word templates</source>
        <translation>Word 模板</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Create report file was failed!</source>
        <translation>创建报告文件失败！</translation>
    </message>
    <message>
        <source>Path Name</source>
        <translation>路径名</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>照片</translation>
    </message>
    <message>
        <source>Visual Image</source>
        <translation>可见光图像</translation>
    </message>
    <message>
        <source>VisPicture</source>
        <translation>可见光照片</translation>
    </message>
    <message>
        <source>Temp-A</source>
        <translation>温度 A</translation>
    </message>
    <message>
        <source>Temp-B</source>
        <translation>温度 B</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>比值</translation>
    </message>
    <message>
        <source>Can not open  device!
Please check whether the cable is connected.</source>
        <translation>无法打开设备！
请检查电缆是否已连接。</translation>
    </message>
    <message>
        <source>IR Files(*.IRI,*.IMG,*.JPG)|*.IRI;*.IMG;*.JPG|IMG Files(*.IMG)|*.IMG|IRI Files(*.IRI)|*.IRI|JPG Files(*.JPG)|*.JPG|||</source>
        <translation>红外文件(*.IRI,*.IMG,*.JPG)|*.IRI;*.IMG;*.JPG|IMG 文件(*.IMG)|*.IMG|IRI 文件(*.IRI)|*.IRI|JPG 文件(*.JPG)|*.JPG|||</translation>
    </message>
    <message>
        <source>System setup</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>IRVideo Files(*.IRV)|*.IRV||</source>
        <translation>红外视频文件(*.IRV)|*.IRV||</translation>
    </message>
    <message>
        <source>File range error!
 Please check!</source>
        <translation>文件范围错误！
请检查！</translation>
    </message>
    <message>
        <source>Print document occur an error,please check you print.</source>
        <translation>打印文档时出错，请检查打印机。</translation>
    </message>
    <message>
        <source>Communication error,please try again!</source>
        <translation>通信错误，请重试！</translation>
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
红外视频
红外视频
红外视频(*.IRV)
.IRV
IRV
</translation>
    </message>
    <message>
        <source>%d file(s) was read from KL Radiometex R-series.

The file was store at [%s].</source>
        <translation>已从 KL Radiometex R-series 读取 %d 个文件。

文件保存在 [%s]。</translation>
    </message>
    <message>
        <source>All file was erased!</source>
        <translation>所有文件已删除！</translation>
    </message>
    <message>
        <source>Gauge</source>
        <translation>色标</translation>
    </message>
    <message>
        <source>Synchronize time success.</source>
        <translation>时间同步成功。</translation>
    </message>
    <message>
        <source>Cannot open COM port!</source>
        <translation>无法打开 COM 端口！</translation>
    </message>
    <message>
        <source>There are not enough spaces in the disk %s,please change the save position.</source>
        <translation>磁盘 %s 空间不足，请更改保存位置。</translation>
    </message>
    <message>
        <source>The No:%d file checksum error,Please try it again!</source>
        <translation>第 %d 个文件校验和错误，请重试！</translation>
    </message>
    <message>
        <source>Radiate Power</source>
        <translation>辐射功率</translation>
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
Excel 报告
Excel 报告
Excel 工作簿(*.xls)
.xls
xls
</translation>
    </message>
    <message>
        <source>RV9 device cannot be opened. Please check if it is connected!</source>
        <translation>无法打开 RV9 设备。请检查设备是否已连接！</translation>
    </message>
    <message>
        <source>Open the device Error,please check the cable. </source>
        <translation>打开设备出错，请检查连接线。</translation>
    </message>
    <message>
        <source>F2 [Calibrate]  F3 [Near Focus]  F4 [Far Focus]</source>
        <translation>F2 [校准]  F3 [近焦]  F4 [远焦]</translation>
    </message>
    <message>
        <source>F5 [Control] F6 [Filter 1] F7 [Filter 2] F8 [Filter 3]</source>
        <translation>F5 [控制] F6 [滤镜 1] F7 [滤镜 2] F8 [滤镜 3]</translation>
    </message>
    <message>
        <source>Save file  to [%s].</source>
        <translation>文件已保存到 [%s]。</translation>
    </message>
    <message>
        <source>The IRD data will add to the list,Do you want to clear the existing list?</source>
        <translation>IRD 数据将添加到列表中，是否清除现有列表？</translation>
    </message>
    <message>
        <source>Other Colors</source>
        <translation>其他颜色</translation>
    </message>
    <message>
        <source>%d file(s) was read from R8.

The file was store at [%s].</source>
        <translation>从 R8 读取了 %d 个文件。

文件保存在 [%s]。</translation>
    </message>
    <message>
        <source>The image cannot be restored after deletion. Do you want to delete it?</source>
        <translation>图像删除后无法恢复。确定要删除吗？</translation>
    </message>
    <message>
        <source>Save image to  [%s].</source>
        <translation>图像已保存到  [%s]。</translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>The remark is too long: it holds at most %1 bytes of text.</source>
        <translation>备注太长：最多只能容纳 %1 字节的文本。</translation>
    </message>
</context>
<context>
    <name>tv::analysis</name>
    <message>
        <source>The %1 &quot;%2&quot; is not valid: please enter a number from %3 to %4.</source>
        <translation>%1“%2”无效：请输入 %3 到 %4 之间的数字。</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ImageParameters</name>
    <message>
        <source>emissivity</source>
        <translation>发射率</translation>
    </message>
    <message>
        <source>distance</source>
        <translation>距离</translation>
    </message>
    <message>
        <source>humidity</source>
        <translation>湿度</translation>
    </message>
    <message>
        <source>reflected temperature</source>
        <translation>反射温度</translation>
    </message>
    <message>
        <source>ambient temperature</source>
        <translation>环境温度</translation>
    </message>
    <message>
        <source>reference temperature</source>
        <translation>参考温度</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ObjectProperties</name>
    <message>
        <source>Please enter a name for the object.</source>
        <translation>请输入测温对象的名称。</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is too long: a name holds at most %2 characters.</source>
        <translation>名称&quot;%1&quot;太长：名称最多 %2 个字符。</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is already used by another object. Please choose another one.</source>
        <translation>名称&quot;%1&quot;已被其他对象使用，请另选一个。</translation>
    </message>
    <message>
        <source>The emissivity &quot;%1&quot; is not valid: please enter a number from %2 to %3.</source>
        <translation>发射率&quot;%1&quot;无效：请输入 %2 到 %3 之间的数值。</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ViewInteraction</name>
    <message>
        <source>Only areas (rectangles, circles, polygons and combined areas) can be combined.</source>
        <translation>只有区域（矩形、圆、多边形和组合区域）才能组合。</translation>
    </message>
    <message>
        <source>These two areas cannot be combined this way: two combined areas cannot be joined, and the result must cover at least one pixel.</source>
        <translation>这两个区域不能以这种方式组合：两个组合区域不能再合并，并且结果必须至少包含一个像素。</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CCirclePropertyDlg</name>
    <message>
        <source>Circle Property</source>
        <translation>圆属性</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CDeltaTwoPropertyDlg</name>
    <message>
        <source>DeltaTwo Property</source>
        <translation>DeltaTwo 属性</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CDewPointDlg</name>
    <message>
        <source>Wav File(*.wav)</source>
        <translation>WAV 文件 (*.wav)</translation>
    </message>
    <message>
        <source>Dew Point Identification</source>
        <translation>露点识别</translation>
    </message>
    <message>
        <source>Calculating the dew point</source>
        <translation>计算露点</translation>
    </message>
    <message>
        <source>Alarm Color</source>
        <translation>报警颜色</translation>
    </message>
    <message>
        <source>Alarm Sound</source>
        <translation>报警声音</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Auto capture</source>
        <translation>自动抓拍</translation>
    </message>
    <message>
        <source>Relative Humidity</source>
        <translation>相对湿度</translation>
    </message>
    <message>
        <source>Atmosphere Temp</source>
        <translation>大气温度</translation>
    </message>
    <message>
        <source>Please enter the temperature as a number.</source>
        <translation>请输入数字形式的温度。</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CGaugeSet</name>
    <message>
        <source>Gauge Advance Setting</source>
        <translation>高级色标设置</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Apply to all image</source>
        <translation>应用到所有图像</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Please enter the temperature as a number.</source>
        <translation>请输入数字形式的温度。</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CImageFusionDlg</name>
    <message>
        <source>Image Fusion</source>
        <translation>图像融合</translation>
    </message>
    <message>
        <source>Zoom -</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoom +</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>IR</source>
        <translation>红外</translation>
    </message>
    <message>
        <source>VL</source>
        <translation>可见光</translation>
    </message>
    <message>
        <source>Blend</source>
        <translation>混合</translation>
    </message>
    <message>
        <source>Temperature band</source>
        <translation>温度范围</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>High</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Infrared layer</source>
        <translation>红外图层</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Rotate Angle</source>
        <translation>旋转角度</translation>
    </message>
    <message>
        <source>Right %1, Bottom %2</source>
        <translation>右 %1，下 %2</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CLinePropertyDlg</name>
    <message>
        <source>Line Property</source>
        <translation>线属性</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CPolygonPropertyDlg</name>
    <message>
        <source>Polygon Property</source>
        <translation>多边形属性</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CRectPropertyDlg</name>
    <message>
        <source>Complex Property</source>
        <translation>组合区域属性</translation>
    </message>
    <message>
        <source>Rectangle  Property</source>
        <translation>矩形属性</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CSetZoomDlg</name>
    <message>
        <source>Custom Zoom</source>
        <translation>自定义缩放</translation>
    </message>
    <message>
        <source>&amp;Zoom:</source>
        <translation>缩放(&amp;Z)：</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Enter a whole number from %1 to %2.</source>
        <translation>请输入 %1 到 %2 之间的整数。</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::CSpotPropertyDlg</name>
    <message>
        <source>Spot Property</source>
        <translation>测温点属性</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::ColourButton</name>
    <message>
        <source>Other Colors...</source>
        <translation>其他颜色...</translation>
    </message>
    <message>
        <source>Other Colors</source>
        <translation>其他颜色</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::GraphSettingsDialog</name>
    <message>
        <source>Background Colour:</source>
        <translation>背景颜色：</translation>
    </message>
    <message>
        <source>Graph Colour:</source>
        <translation>曲线颜色：</translation>
    </message>
    <message>
        <source>Select Line:</source>
        <translation>选择线：</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::GraphWindow</name>
    <message>
        <source>&amp;Copy	 Ctrl+C</source>
        <translation>复制(&amp;C)	 Ctrl+C</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Unable to set Clipboard data</source>
        <translation>无法设置剪贴板数据</translation>
    </message>
    <message>
        <source>Jpeg Files (*.jpg)</source>
        <translation>JPEG 文件 (*.jpg)</translation>
    </message>
    <message>
        <source>Bmp Files (*.bmp)</source>
        <translation>BMP 文件 (*.bmp)</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Cannot save %1:
%2</source>
        <translation>无法保存 %1：
%2</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::HistogramWindow</name>
    <message>
        <source>Histogram</source>
        <translation>直方图</translation>
    </message>
    <message>
        <source>Histogram Settings</source>
        <translation>直方图设置</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::IsothermWindow</name>
    <message>
        <source>Isotherm Setting</source>
        <translation>等温线设置</translation>
    </message>
    <message>
        <source>Color Picker</source>
        <translation>选取颜色</translation>
    </message>
    <message>
        <source>Upper temperature</source>
        <translation>上限温度</translation>
    </message>
    <message>
        <source>Lower temperature</source>
        <translation>下限温度</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::MultiIsothermWindow</name>
    <message>
        <source>Temperature Range Setting</source>
        <translation>温度范围设置</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>Auto Build</source>
        <translation>自动生成</translation>
    </message>
    <message>
        <source>Min Temp</source>
        <translation>最低温度</translation>
    </message>
    <message>
        <source>Max Temp</source>
        <translation>最高温度</translation>
    </message>
    <message>
        <source>Single Spacing</source>
        <translation>间隔</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::ObjectPropertyForm</name>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Transparence</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>Target Emissivity:</source>
        <translation>目标发射率：</translation>
    </message>
    <message>
        <source>Show Temperature</source>
        <translation>显示温度</translation>
    </message>
    <message>
        <source>Show max position</source>
        <translation>显示最高温位置</translation>
    </message>
    <message>
        <source>Show min position</source>
        <translation>显示最低温位置</translation>
    </message>
    <message>
        <source>Show temperature</source>
        <translation>显示温度</translation>
    </message>
    <message>
        <source>Show avarge Temperature</source>
        <translation>显示平均温度</translation>
    </message>
    <message>
        <source>Show max temperature</source>
        <translation>显示最高温度</translation>
    </message>
    <message>
        <source>Show min temperature</source>
        <translation>显示最低温度</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::ProfileWindow</name>
    <message>
        <source>Profile</source>
        <translation>剖面图</translation>
    </message>
    <message>
        <source>Profile setting</source>
        <translation>剖面图设置</translation>
    </message>
</context>
<context>
    <name>tv::analysis::ui::VisiblePictureWindow</name>
    <message>
        <source>&amp;Copy	 Ctrl+C</source>
        <translation>复制(&amp;C)	 Ctrl+C</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Image Fusion...</source>
        <translation>图像融合...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::AboutDialog</name>
    <message>
        <source>About Thermavist</source>
        <translation>关于 Thermavist</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Built %1 with compiler %2</source>
        <translation>构建日期 %1，编译器 %2</translation>
    </message>
    <message>
        <source>Running with:</source>
        <translation>运行环境：</translation>
    </message>
    <message>
        <source>System Info</source>
        <translation>系统信息</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CBugReportDlg</name>
    <message>
        <source>BUG REPORT</source>
        <translation>错误报告</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>System information file:</source>
        <translation>系统信息文件：</translation>
    </message>
    <message>
        <source>Infrared picture file:</source>
        <translation>热像文件：</translation>
    </message>
    <message>
        <source>Create System Info</source>
        <translation>生成系统信息</translation>
    </message>
    <message>
        <source>System Info</source>
        <translation>系统信息</translation>
    </message>
    <message>
        <source>Send Mail...</source>
        <translation>发送邮件...</translation>
    </message>
    <message>
        <source>The system information could not be written to %1.
%2</source>
        <translation>无法将系统信息写入 %1。
%2</translation>
    </message>
    <message>
        <source>No program is set up to open %1.</source>
        <translation>未设置用于打开 %1 的程序。</translation>
    </message>
    <message>
        <source>Orvex IR Files (*.IRI *.IMG *.JPG);;Orvex IMG Files (*.IMG);;Orvex IRI Files (*.IRI)</source>
        <translation>Orvex 红外文件 (*.IRI *.IMG *.JPG);;Orvex IMG 文件 (*.IMG);;Orvex IRI 文件 (*.IRI)</translation>
    </message>
    <message>
        <source>No mail program is set up to send this report.
Please send the files to %1 yourself.</source>
        <translation>未设置用于发送此报告的邮件程序。
请自行将文件发送至 %1。</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CExitDlg</name>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>When enter the system next time</source>
        <translation>下次进入系统时</translation>
    </message>
    <message>
        <source>Open the recentest file.</source>
        <translation>打开最近使用的文件。</translation>
    </message>
    <message>
        <source>Don&apos;t open any file.</source>
        <translation>不打开任何文件。</translation>
    </message>
    <message>
        <source>Open video device.</source>
        <translation>打开视频设备。</translation>
    </message>
    <message>
        <source>Do not open this dialog box .</source>
        <translation>不再显示此对话框。</translation>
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
        <translation>图像拼接</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> 像素</translation>
    </message>
    <message>
        <source>Master Image:</source>
        <translation>主图像：</translation>
    </message>
    <message>
        <source>Second Image:</source>
        <translation>第二图像：</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>Offset of the second image:</source>
        <translation>第二图像的偏移：</translation>
    </message>
    <message>
        <source>Output style:</source>
        <translation>输出格式：</translation>
    </message>
    <message>
        <source>Save into:</source>
        <translation>保存到：</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Open two images to join.</source>
        <translation>请打开两幅图像进行拼接。</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 像素</translation>
    </message>
    <message>
        <source>The mosaic could not be saved:
%1</source>
        <translation>无法保存拼接图像：
%1</translation>
    </message>
    <message>
        <source>Saved as %1.</source>
        <translation>已保存为 %1。</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CImageSetupPage</name>
    <message>
        <source>yy/mm/dd</source>
        <translation>年/月/日</translation>
    </message>
    <message>
        <source>dd/mm/yy</source>
        <translation>日/月/年</translation>
    </message>
    <message>
        <source>mm/dd/yy</source>
        <translation>月/日/年</translation>
    </message>
    <message>
        <source>Thermal Image Path:</source>
        <translation>热像路径：</translation>
    </message>
    <message>
        <source>Report Template Path:</source>
        <translation>报告模板路径：</translation>
    </message>
    <message>
        <source>Report Saved Path:</source>
        <translation>报告保存路径：</translation>
    </message>
    <message>
        <source>Time Format</source>
        <translation>时间格式</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CSetupSheet</name>
    <message>
        <source>Thermal Image</source>
        <translation>热像</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Update track view: %1 ms</source>
        <translation>趋势图刷新间隔：%1 ms</translation>
    </message>
    <message>
        <source>Frame Rate: %1</source>
        <translation>帧率：%1</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>请输入 %1 到 %2 之间的整数。</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::CVideoStepPage</name>
    <message>
        <source>Palette%1</source>
        <translation>调色板%1</translation>
    </message>
    <message>
        <source>Film Path:</source>
        <translation>录像路径：</translation>
    </message>
    <message>
        <source>Default Palette:</source>
        <translation>默认调色板：</translation>
    </message>
    <message>
        <source>Update track view </source>
        <translation>趋势图刷新间隔 </translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Capture Saved Path:</source>
        <translation>抓拍保存路径：</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>帧率</translation>
    </message>
    <message>
        <source>Kinescope Rate:</source>
        <translation>录像速率：</translation>
    </message>
    <message>
        <source>/s</source>
        <translation>/秒</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>帧</translation>
    </message>
    <message>
        <source>Capture Image</source>
        <translation>抓拍图像</translation>
    </message>
    <message>
        <source>Save as IRI or JPG file only.</source>
        <translation>仅保存为 IRI 或 JPG 文件。</translation>
    </message>
    <message>
        <source>Open as new IRI or JPG File.</source>
        <translation>作为新的 IRI 或 JPG 文件打开。</translation>
    </message>
    <message>
        <source>Save as IRI or JPG file and open it.</source>
        <translation>保存为 IRI 或 JPG 文件并打开。</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::DataViewBar</name>
    <message>
        <source>Object</source>
        <translation>测温对象</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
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
        <translation>选择文件夹</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::HelpWindow</name>
    <message>
        <source>Thermavist Help</source>
        <translation>Thermavist 帮助</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>后退</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>前进</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <source>The help file %1 could not be found.</source>
        <translation>找不到帮助文件 %1。</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::ImagePropertyDialog</name>
    <message>
        <source>Image Property</source>
        <translation>图像属性</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>文件：</translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>相机：</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>尺寸：</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 像素</translation>
    </message>
    <message>
        <source>Captured:</source>
        <translation>拍摄时间：</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Emissivity (0.01–1):</source>
        <translation>发射率 (0.01–1)：</translation>
    </message>
    <message>
        <source>Distance (m):</source>
        <translation>距离 (米)：</translation>
    </message>
    <message>
        <source>Relative humidity (%):</source>
        <translation>相对湿度 (%)：</translation>
    </message>
    <message>
        <source>Reflected temperature (%1):</source>
        <translation>反射温度 (%1)：</translation>
    </message>
    <message>
        <source>Ambient temperature (%1):</source>
        <translation>环境温度 (%1)：</translation>
    </message>
    <message>
        <source>Reference temperature (%1):</source>
        <translation>参考温度 (%1)：</translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation>备注：</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::ImageWindow</name>
    <message>
        <source>This is not a thermal image Thermavist can read.</source>
        <translation>这不是 Thermavist 能够读取的热像。</translation>
    </message>
    <message>
        <source>A RAW file of this size needs its width and height.</source>
        <translation>此大小的 RAW 文件需要指定宽度和高度。</translation>
    </message>
    <message>
        <source>The export could not be written:
%1</source>
        <translation>无法写入导出文件：
%1</translation>
    </message>
    <message>
        <source>Raw Files (*.raw)</source>
        <translation>原始数据文件 (*.raw)</translation>
    </message>
    <message>
        <source>Text Files(*.txt)</source>
        <translation>文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Exporting A/D values</source>
        <translation>正在导出 A/D 值</translation>
    </message>
    <message>
        <source>Worksheet Files (*.xlsx)</source>
        <translation>电子表格文件 (*.xlsx)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>TIFF Files, 32-bit float (*.tif)</source>
        <translation>TIFF 文件，32 位浮点 (*.tif)</translation>
    </message>
    <message>
        <source>Exporting temperatures</source>
        <translation>正在导出温度</translation>
    </message>
    <message>
        <source>The image has no rectangle, circle, line, polygon or combination whose pixels could be exported. Draw one first.</source>
        <translation>图像中没有可导出像素的矩形、圆、线、多边形或组合对象。请先绘制一个。</translation>
    </message>
    <message>
        <source>Select Analysis Object</source>
        <translation>选择分析对象</translation>
    </message>
    <message>
        <source>Export the pixels of:</source>
        <translation>导出以下对象的像素：</translation>
    </message>
    <message>
        <source>Unable to set Clipboard data</source>
        <translation>无法设置剪贴板数据</translation>
    </message>
    <message>
        <source>IRI Files (*.IRI)</source>
        <translation>IRI 文件 (*.IRI)</translation>
    </message>
    <message>
        <source>Camera JPEG Files (*.JPG)</source>
        <translation>相机 JPEG 文件 (*.JPG)</translation>
    </message>
    <message>
        <source>Bmp Files_Without Palette (*.bmp)</source>
        <translation>BMP 文件_不带色标 (*.bmp)</translation>
    </message>
    <message>
        <source>Bmp Files_With Palette (*.bmp)</source>
        <translation>BMP 文件_带色标 (*.bmp)</translation>
    </message>
    <message>
        <source>Jpeg Files_Without Palette (*.jpg)</source>
        <translation>JPEG 文件_不带色标 (*.jpg)</translation>
    </message>
    <message>
        <source>Jpeg Files_With Palette (*.jpg)</source>
        <translation>JPEG 文件_带色标 (*.jpg)</translation>
    </message>
    <message>
        <source>Save Image as</source>
        <translation>图像另存为</translation>
    </message>
    <message>
        <source>Cannot save %1:
%2</source>
        <translation>无法保存 %1：
%2</translation>
    </message>
    <message>
        <source>The image has no temperature range to count.</source>
        <translation>图像没有可统计的温度范围。</translation>
    </message>
    <message>
        <source>View Histogram</source>
        <translation>查看直方图</translation>
    </message>
    <message>
        <source>View</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>The image has no area object.</source>
        <translation>图像中没有区域对象。</translation>
    </message>
    <message>
        <source>No temperature of this image lies at the dew point of %1 % and the air temperature given, so no pixel is marked.</source>
        <translation>在 %1 % 湿度和给定气温下，图像中没有温度处于露点，因此未标记任何像素。</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::InformationBar</name>
    <message>
        <source>Range:</source>
        <translation>测温范围：</translation>
    </message>
    <message>
        <source>Distance (m):</source>
        <translation>距离 (m)：</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>最高温度：</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>最低温度：</translation>
    </message>
    <message>
        <source>Reference:</source>
        <translation>参考温度：</translation>
    </message>
    <message>
        <source>Humidity:</source>
        <translation>湿度：</translation>
    </message>
    <message>
        <source>Emissivity:</source>
        <translation>发射率：</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>日期：</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>时间：</translation>
    </message>
    <message>
        <source>Remark:</source>
        <translation>备注：</translation>
    </message>
    <message>
        <source>Ambient:</source>
        <translation>环境温度：</translation>
    </message>
    <message>
        <source>Pointer:</source>
        <translation>指针：</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>文件：</translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>相机：</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>尺寸：</translation>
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
        <translation>工具栏</translation>
    </message>
    <message>
        <source>RegionBar</source>
        <translation>测温对象工具栏</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>无法读取文件。</translation>
    </message>
    <message>
        <source>Cannot open %1:
%2</source>
        <translation>无法打开 %1：
%2</translation>
    </message>
    <message>
        <source>Opening images</source>
        <translation>正在打开图像</translation>
    </message>
    <message>
        <source>These files could not be opened:
%1</source>
        <translation>以下文件无法打开：
%1</translation>
    </message>
    <message>
        <source>No mail program is set up on this computer.</source>
        <translation>此计算机上未设置邮件程序。</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>是否保存对 %1 的更改？</translation>
    </message>
    <message>
        <source>Cannot save %1:
%2</source>
        <translation>无法保存 %1：
%2</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Opening %1...</source>
        <translation>正在打开 %1...</translation>
    </message>
    <message>
        <source>IRVideo Files (*.IRV *.irv);;Network camera films (*.AVI *.avi);;All files (*)</source>
        <translation>红外视频文件 (*.IRV *.irv);;网络相机影片 (*.AVI *.avi);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Open Film</source>
        <translation>打开影片</translation>
    </message>
    <message>
        <source>Double-click a capture to open it</source>
        <translation>双击打开抓拍图像</translation>
    </message>
    <message>
        <source>Captured Images</source>
        <translation>抓拍图像</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::OpenImageDialog</name>
    <message>
        <source>Open Image</source>
        <translation>打开图像</translation>
    </message>
    <message>
        <source>No preview</source>
        <translation>无预览</translation>
    </message>
    <message>
        <source>Not a thermal image.</source>
        <translation>不是热像。</translation>
    </message>
    <message>
        <source>%1 × %2 pixels
Maximum: %3
Minimum: %4</source>
        <translation>%1 × %2 像素
最高温度：%3
最低温度：%4</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::PaletteBar</name>
    <message>
        <source>Palette%1</source>
        <translation>调色板%1</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::RawSizeDialog</name>
    <message>
        <source>RAW Image Size</source>
        <translation>RAW 图像尺寸</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> 像素</translation>
    </message>
    <message>
        <source>This RAW file holds %1 bytes, which no camera&apos;s frame size matches. Give the width and height of its frame: two bytes a pixel.</source>
        <translation>此 RAW 文件有 %1 字节，与任何热像仪的帧尺寸都不符。请输入其帧的宽度和高度：每个像素两个字节。</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>%1 × %2 pixels make %3 bytes, not %4.</source>
        <translation>%1 × %2 像素为 %3 字节，而不是 %4。</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::StatusProgress</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::SystemReportDialog</name>
    <message>
        <source>System Info</source>
        <translation>系统信息</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::TipDialog</name>
    <message>
        <source>Tip of the Day</source>
        <translation>每日提示</translation>
    </message>
    <message>
        <source>Did you know...</source>
        <translation>您知道吗...</translation>
    </message>
    <message>
        <source>&amp;Show Tips on StartUp</source>
        <translation>启动时显示提示(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Next Tip</source>
        <translation>下一条提示(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭(&amp;C)</translation>
    </message>
    <message>
        <source>Tips file does not exist in the prescribed directory</source>
        <translation>提示文件不在指定目录中。</translation>
    </message>
    <message>
        <source>Trouble reading the tips file</source>
        <translation>读取提示文件时出错。</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::VideoWindow</name>
    <message>
        <source>%1 (live)</source>
        <translation>%1（实时）</translation>
    </message>
    <message>
        <source>A video is kept with Record; Capture saves the current frame.</source>
        <translation>视频通过录像保存；抓拍保存当前帧。</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>后退</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>前进</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>录像</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>抓拍</translation>
    </message>
    <message>
        <source>Calibrate</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Auto Adjust</source>
        <translation>自动调节</translation>
    </message>
    <message>
        <source>Load Curve...</source>
        <translation>加载曲线...</translation>
    </message>
    <message>
        <source>Curve %1 loaded.</source>
        <translation>已加载曲线 %1。</translation>
    </message>
    <message>
        <source>The picture has no temperature range to count yet.</source>
        <translation>画面尚无可统计的温度范围。</translation>
    </message>
    <message>
        <source>Alarm: the maximum %1 is above the limit.</source>
        <translation>报警：最高温度 %1 高于界限。</translation>
    </message>
    <message>
        <source>Alarm: the minimum %1 is below the limit.</source>
        <translation>报警：最低温度 %1 低于界限。</translation>
    </message>
    <message>
        <source>Cannot create the capture folder %1.</source>
        <translation>无法创建抓拍文件夹 %1。</translation>
    </message>
</context>
<context>
    <name>tv::app::ui::VoicePlayer</name>
    <message>
        <source>The voice note could not be played.</source>
        <translation>无法播放语音注释。</translation>
    </message>
</context>
<context>
    <name>tv::report::ui::ImageChartWindow</name>
    <message>
        <source>Capture time</source>
        <translation>拍摄时间</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>Temperature (%1)</source>
        <translation>温度 (%1)</translation>
    </message>
</context>
<context>
    <name>tv::video::CSerialCtrl</name>
    <message>
        <source>Port %1 is not one of 1 to %2</source>
        <translation>端口 %1 不在 1 到 %2 之间</translation>
    </message>
    <message>
        <source>A write buffer of %1 bytes is not between 1 and %2</source>
        <translation>%1 字节的写缓冲区不在 1 到 %2 之间</translation>
    </message>
    <message>
        <source>The port cannot be opened</source>
        <translation>无法打开端口</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::AnalysisTableModel</name>
    <message>
        <source>Frame</source>
        <translation>帧</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>对象</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Value %1</source>
        <translation>值 %1</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CAlarmSettingDlg</name>
    <message>
        <source>Alarm Setting</source>
        <translation>报警设置</translation>
    </message>
    <message>
        <source>&amp;High alarm above</source>
        <translation>高温报警高于(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Low alarm below</source>
        <translation>低温报警低于(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Save the frame on an alarm</source>
        <translation>报警时保存画面(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Interval between alarms (s)</source>
        <translation>报警间隔（秒）(&amp;I)</translation>
    </message>
    <message>
        <source>Limits in degrees of the picture&apos;s unit. The sound and the save repeat at most once per interval while the limit stays crossed.</source>
        <translation>界限以图像的温度单位表示。超限期间，声音和保存每个间隔最多重复一次。</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CAnalysisRecorderWnd</name>
    <message>
        <source>IR Analyse Object Data</source>
        <translation>红外分析对象数据</translation>
    </message>
    <message>
        <source>The recorded rows are not saved yet. Save them in %1?</source>
        <translation>记录的数据尚未保存。保存到 %1？</translation>
    </message>
    <message>
        <source>By &amp;time, every</source>
        <translation>按时间，每(&amp;T)</translation>
    </message>
    <message>
        <source>By &amp;frames, every</source>
        <translation>按帧，每(&amp;F)</translation>
    </message>
    <message>
        <source> s</source>
        <translation> 秒</translation>
    </message>
    <message>
        <source> frames</source>
        <translation> 帧</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>开始(&amp;S)</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>停止(&amp;T)</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>保存(&amp;V)</translation>
    </message>
    <message>
        <source>Saves the rows as CSV and as a workbook in %1</source>
        <translation>将数据保存为 CSV 和工作簿到 %1</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s)</source>
        <translation>
            <numerusform>%n 行</numerusform>
        </translation>
    </message>
    <message>
        <source> — recording</source>
        <translation> — 正在记录</translation>
    </message>
    <message>
        <source>Saved %1 and %2.</source>
        <translation>已保存 %1 和 %2。</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CAutoCaptureSetDlg</name>
    <message>
        <source>Auto Capture Setting</source>
        <translation>自动抓拍设置</translation>
    </message>
    <message>
        <source>By &amp;time, every</source>
        <translation>按时间，每(&amp;T)</translation>
    </message>
    <message>
        <source>By &amp;frames, every</source>
        <translation>按帧，每(&amp;F)</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>frames</source>
        <translation>帧</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CCameraDownloadDlg</name>
    <message>
        <source>KL Radiometex R-series Device</source>
        <translation>KL Radiometex R 系列设备</translation>
    </message>
    <message>
        <source>R8 Device</source>
        <translation>R8 设备</translation>
    </message>
    <message>
        <source>KL Radiometex 5100 Device</source>
        <translation>KL Radiometex 5100 设备</translation>
    </message>
    <message>
        <source>Radiometex V9 Device</source>
        <translation>Radiometex V9 设备</translation>
    </message>
    <message>
        <source>Image %1 is already in the folder as %2 (%3). Replace it?</source>
        <translation>图像 %1 已作为 %2 (%3) 存在于文件夹中。替换吗？</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>覆盖(&amp;O)</translation>
    </message>
    <message>
        <source>Overwrite &amp;All</source>
        <translation>全部覆盖(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Skip</source>
        <translation>跳过(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>浏览(&amp;B)...</translation>
    </message>
    <message>
        <source>%v of %m</source>
        <translation>%v / %m</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>从(&amp;F)</translation>
    </message>
    <message>
        <source>to</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>图像</translation>
    </message>
    <message>
        <source>&amp;Target folder</source>
        <translation>目标文件夹(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Download</source>
        <translation>下载(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Erase</source>
        <translation>删除(&amp;E)</translation>
    </message>
    <message>
        <source>Synchronize &amp;Time</source>
        <translation>同步时间(&amp;T)</translation>
    </message>
    <message>
        <source>Images in the camera: 0 — %1</source>
        <translation>相机中的图像：0 — %1</translation>
    </message>
    <message>
        <source>Camera %1 · %2 · serial %3</source>
        <translation>相机 %1 · %2 · 序列号 %3</translation>
    </message>
    <message>
        <source>Images in the camera: %1</source>
        <translation>相机中的图像：%1</translation>
    </message>
    <message>
        <source>Target folder</source>
        <translation>目标文件夹</translation>
    </message>
    <message>
        <source>Cannot create the folder %1.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CDeviceControlDlg</name>
    <message>
        <source>Device Control</source>
        <translation>设备控制</translation>
    </message>
    <message>
        <source>Focus +</source>
        <translation>调焦 +</translation>
    </message>
    <message>
        <source>Focus -</source>
        <translation>调焦 -</translation>
    </message>
    <message>
        <source>Hold a button down to move the focus.</source>
        <translation>按住按钮以调节焦距。</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CLoadCurveDlg</name>
    <message>
        <source>Load Curve</source>
        <translation>加载曲线</translation>
    </message>
    <message>
        <source>Select another curve</source>
        <translation>选择另一条曲线</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CQA102ControlDlg</name>
    <message>
        <source>QA102 Control</source>
        <translation>QA102 控制</translation>
    </message>
    <message>
        <source>Hold F3 or F4 to send its command to the camera.</source>
        <translation>按住 F3 或 F4 向相机发送其命令。</translation>
    </message>
    <message>
        <source>Special Function</source>
        <translation>特殊功能</translation>
    </message>
    <message>
        <source>Measuring range</source>
        <translation>测量范围</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>温度：</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Range %1</source>
        <translation>范围 %1</translation>
    </message>
    <message>
        <source>The camera is already in measuring range %1.</source>
        <translation>相机已处于测量范围 %1。</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CSelectDeviceDlg</name>
    <message>
        <source>Select Device Type</source>
        <translation>选择设备类型</translation>
    </message>
    <message>
        <source>Please select the thermal image device type:</source>
        <translation>请选择热像设备类型：</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CTrackViewDlg</name>
    <message>
        <source>Track View</source>
        <translation>跟踪视图</translation>
    </message>
    <message>
        <source>Double-click for the limits and colours; F11 saves the chart.</source>
        <translation>双击设置界限和颜色；F11 保存图表。</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CTrackViewSet</name>
    <message>
        <source>Track View Setting</source>
        <translation>跟踪视图设置</translation>
    </message>
    <message>
        <source>&amp;Keep these limits (otherwise they follow the frame)</source>
        <translation>保持这些界限（否则跟随画面）(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Upper limit</source>
        <translation>上限(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Lower limit</source>
        <translation>下限(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>背景(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Curve</source>
        <translation>曲线(&amp;C)</translation>
    </message>
</context>
<context>
    <name>tv::video::ui::CVideoView</name>
    <message>
        <source>Frame of the recording</source>
        <translation>录像的帧</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>正在录像到 %1</translation>
    </message>
</context>
</TS>
