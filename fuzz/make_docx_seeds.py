#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_docx: a small template with tags split over
runs, a table, a field and a picture relationship, the same document as a
.dotx, a damaged copy and the main part alone. Run from the repository root."""
import io
import pathlib
import zipfile

OUT = pathlib.Path("fuzz/corpus/fuzz_docx")
NS = ('xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
      'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" '
      'xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"')
MAIN = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"
TEMPLATE = "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"

BODY = (
    '<w:p><w:r><w:t>&lt;#PageStart#&gt;</w:t></w:r></w:p>'
    '<w:p><w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">Name: &lt;#IR_Fi</w:t></w:r>'
    '<w:r><w:rPr><w:i/></w:rPr><w:t>leName#&gt;</w:t></w:r><w:r><w:tab/><w:t>end</w:t></w:r></w:p>'
    '<w:tbl><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>'
    '<w:tr><w:trPr><w:trHeight w:val="2000"/></w:trPr>'
    '<w:tc><w:tcPr><w:tcW w:w="3000" w:type="dxa"/></w:tcPr><w:p><w:r><w:t>&lt;#IR_Picture#&gt;</w:t></w:r></w:p></w:tc>'
    '<w:tc><w:tcPr><w:gridSpan w:val="1"/></w:tcPr><w:p><w:hyperlink r:id="rId2"><w:r><w:t>link</w:t></w:r>'
    '</w:hyperlink></w:p></w:tc></w:tr></w:tbl>'
    '<w:p><w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> DOCVARIABLE  '
    'Image1:Remark </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>old</w:t></w:r>'
    '<w:r><w:fldChar w:fldCharType="end"/></w:r></w:p>'
    '<w:p><w:r><w:drawing><wp:inline><wp:extent cx="9525" cy="9525"/><wp:docPr id="1" name="p"/>'
    '<a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:graphicData><a:blip r:embed="rId3"/>'
    '</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>'
    '<w:p><w:r><w:t>&lt;#PageBreak#&gt;&lt;#PageEnd#&gt;</w:t></w:r></w:p>'
    '<w:sectPr><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:left="1440" w:right="1440"/></w:sectPr>')


def package(main_type):
    parts = {
        "[Content_Types].xml":
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/><Default Extension="png" ContentType="image/png"/>'
            f'<Override PartName="/word/document.xml" ContentType="{main_type}"/></Types>',
        "_rels/.rels":
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'officeDocument" Target="word/document.xml"/></Relationships>',
        "word/document.xml": f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document {NS}><w:body>'
                             f'{BODY}</w:body></w:document>',
        "word/_rels/document.xml.rels":
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'settings" Target="settings.xml"/>'
            '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'hyperlink" Target="http://example.invalid/" TargetMode="External"/>'
            '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'image" Target="media/image1.png"/></Relationships>',
        "word/settings.xml": '<w:settings xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
                             '<w:zoom w:percent="100"/><w:docVars><w:docVar w:name="Image1:Remark" w:val="new"/>'
                             '</w:docVars></w:settings>',
        "word/media/image1.png": b"\x89PNG\r\n\x1a\n",
    }
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in parts.items():
            info = zipfile.ZipInfo(name, date_time=(2000, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)
    return out.getvalue()


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    docx = package(MAIN)
    (OUT / "minimal.docx").write_bytes(docx)
    (OUT / "template.dotx").write_bytes(package(TEMPLATE))
    (OUT / "truncated.docx").write_bytes(docx[: len(docx) * 2 // 3])
    # A main part alone: the fuzz target packs it itself.
    (OUT / "document.xml").write_bytes(
        f'<w:document {NS}><w:body>{BODY}</w:body></w:document>'.encode())


if __name__ == "__main__":
    main()
