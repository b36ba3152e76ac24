// The files area: uploads kept in memory for the run, previews of the
// demo documents and of uploaded files, downloads.
#include "demo_world.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <nlohmann/json.hpp>

#include <memory>

namespace standin::files {

// Keeps named byte arrays in memory and serves them over the file routes. addFileRoutes builds one
// State through initialState, and the handlers that look up or store files share it for the run.
// An upload goes from formFiles, which cuts the request body into files, to uploaded, which stores
// a file and describes it as JSON; preview later finds it by the id in the path. The PDF, Word and
// picture builders make the seeded documents, and pdf also makes the answers of the conversion
// routes.
struct StoredFile
{
    QString name; // with its suffix
    QByteArray bytes;
};

struct State
{
    // Seeded ids start with "f-" and uploaded ones with "up-", so an upload never replaces a
    // seeded document.
    QHash<QString, StoredFile> files; // by file id
    int nextId = 1;
};

// A PDF with one page per text, each headed by the title and numbered.
QByteArray pdf(const QString &title, const QStringList &texts)
{
    // The buffer writes into this array and the writer into the buffer, so they are declared in
    // this order and destroyed in reverse.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    // At 72 dots per inch one unit is one point, which makes A4 595 units wide: the text boxes
    // below leave 70 on each side, as 70 + 455 + 70 = 595.
    writer.setResolution(72);
    // With empty margins the painter's origin is the corner of the sheet, which the coordinates
    // below count on.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // The painter starts on a first page of its own; asking for one before the first text
        // would leave a blank sheet in front.
        if (i > 0)
            writer.newPage();
        // One font object serves title and body, so size and weight are set again for each page;
        // the page before left them at the body's values.
        font.setPixelSize(26);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(70, 80, 455, 40), Qt::AlignHCenter, title);
        font.setPixelSize(15);
        font.setBold(false);
        painter.setFont(font);
        // Text that doesn't fit this box isn't carried over to another page. Callers split long
        // content into several texts.
        painter.drawText(QRect(70, 150, 455, 600), Qt::TextWordWrap, texts[i]);
        painter.drawText(QRect(70, 780, 455, 20), Qt::AlignHCenter,
            QStringLiteral("第 %1 页 / 共 %2 页").arg(i + 1).arg(texts.size()));
    }
    // Ending the painter writes the closing part of the PDF. Without it the returned bytes would
    // be an incomplete document.
    painter.end();
    return bytes;
}

// The CRC-32 that zip requires, worked out bit by bit without a table. The nine bytes "123456789"
// give 0xCBF43926, and empty input gives 0.
quint32 crc32Of(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise widen to a
        // negative number and disturb the upper 24 bits.
        crc ^= quint8(byte);
        // The subtraction turns the lowest bit into a mask of all zeros or all ones, so the
        // polynomial is applied just when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A zip archive of stored (uncompressed) entries, as Word reads them.
QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>> &entries)
{
    QByteArray archive;
    // Gathered alongside the entries and appended after the last one, since a zip reader finds the
    // entries through this directory.
    QByteArray directory;
    const auto le16 = [](QByteArray &out, quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    // Low byte first, so 0x04034b50 is written as 50 4B 03 04, the "PK" mark a zip begins with.
    const auto le32 = [&le16](QByteArray &out, quint32 v) {
        le16(out, quint16(v & 0xFFFF));
        le16(out, quint16(v >> 16));
    };
    for (const auto &[name, data] : entries) {
        const quint32 crc = crc32Of(data);
        // Taken before the entry is appended, so it points at the entry's local header. The second
        // entry starts at 30 header bytes plus the first one's name and data.
        const quint32 offset = quint32(archive.size());
        // Version 2.0, no flags, stored, a fixed 1 Jan 2026 stamp.
        const auto common = [&](QByteArray &out) {
            le16(out, 20);
            le16(out, 0);
            le16(out, 0);
            le16(out, 0);
            // The DOS date packs years since 1980, month and day into 7, 4 and 5 bits: 46, 1 and 1
            // give 0x5C21.
            le16(out, quint16(((2026 - 1980) << 9) | (1 << 5) | 1));
            le32(out, crc);
            // Compressed and uncompressed size are the same number because the data is stored as
            // it is.
            le32(out, quint32(data.size()));
            le32(out, quint32(data.size()));
            le16(out, quint16(name.size()));
            le16(out, 0);
        };
        le32(archive, 0x04034b50);
        common(archive);
        archive.append(name).append(data);
        // The directory entry repeats the local header's fields, with the writer's version in
        // front and the comment length, disk, attributes and offset behind. Both copies come from
        // the same lambda so that they agree.
        le32(directory, 0x02014b50);
        le16(directory, 20);
        common(directory);
        le16(directory, 0);
        le16(directory, 0);
        le16(directory, 0);
        le32(directory, 0);
        le32(directory, offset);
        directory.append(name);
    }
    // Read before the directory is appended, because the end record must hold where the directory
    // starts.
    const quint32 directoryAt = quint32(archive.size());
    archive.append(directory);
    le32(archive, 0x06054b50);
    le16(archive, 0);
    le16(archive, 0);
    // The count is written twice, for this disk and for the whole archive. It has 16 bits, so this
    // format holds at most 65535 entries.
    le16(archive, quint16(entries.size()));
    le16(archive, quint16(entries.size()));
    le32(archive, quint32(directory.size()));
    le32(archive, directoryAt);
    le16(archive, 0);
    return archive;
}

// A Word document with a title and one paragraph.
QByteArray docx(const QString &title, const QString &line)
{
    const QByteArray types = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                             R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                             R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                             R"(<Default Extension="xml" ContentType="application/xml"/>)"
                             R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
                             R"(</Types>)";
    // The target must match the name of the document's zip entry below, or Word can't find the
    // text.
    const QByteArray rels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
                            R"(</Relationships>)";
    // Title and line are escaped, so a "<" or "&" in them can't break the XML. The size is in half
    // points: 36 is 18 pt.
    const QByteArray document = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
                                R"(<w:p><w:r><w:rPr><w:b/><w:sz w:val="36"/></w:rPr><w:t>)"
        + title.toHtmlEscaped().toUtf8() + R"(</w:t></w:r></w:p><w:p><w:r><w:t>)" + line.toHtmlEscaped().toUtf8()
        + R"(</w:t></w:r></w:p></w:body></w:document>)";
    return storedZip({ { "[Content_Types].xml", types }, { "_rels/.rels", rels }, { "word/document.xml", document } });
}

// Draws an invented identity card as a PNG; its last text line says that it is a demonstration.
QByteArray identityPicture()
{
    QImage card(856, 540, QImage::Format_RGB32);
    card.fill(QColor(0xF2, 0xF7, 0xFD));
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x62, 0xB9, 0xF6), 4));
    // The frame is moved 10 pixels inwards so that its 4 pixel pen isn't cut off at the picture's
    // edge.
    painter.drawRoundedRect(QRectF(card.rect()).adjusted(10, 10, -10, -10), 24, 24);
    painter.fillRect(QRect(600, 120, 180, 230), QColor(0xD8, 0xE6, 0xF3));
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 30));
    painter.drawText(QRect(60, 110, 520, 300), Qt::AlignLeft,
        QStringLiteral("姓名  张某\n性别  男\n住址  浙江省杭州市西湖区\n（演示证件，非真实信息）"));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to take it from.
    card.save(&buffer, "PNG");
    return png;
}

QByteArray repaymentNote()
{
    QStringList lines { QStringLiteral("还款情况说明（演示）"), QString() };
    // Both "%1" marks take the month. Every seventh instalment is unpaid, months 7, 14 and so on
    // to 56, which makes eight of the sixty.
    for (int month = 1; month <= 60; ++month)
        lines << QStringLiteral("%1. 第%1期 应还 1,200.00 元，实还 %2 元。").arg(month).arg(month % 7 == 0 ? QStringLiteral("0.00") : QStringLiteral("1,200.00"));
    lines << QString() << QStringLiteral("以上记录由演示服务生成。");
    return lines.join(QLatin1Char('\n')).toUtf8();
}

// Seeds the documents under fixed ids. Drawing text needs Qt's GUI application object, so it must
// exist before the routes are added.
std::shared_ptr<State> initialState()
{
    auto state = std::make_shared<State>();
    const QString note = QStringLiteral("本文件由演示服务生成，仅供体验，不具法律效力。");
    state->files.insert(QStringLiteral("f-contract"), { QStringLiteral("委托合同.pdf"), pdf(QStringLiteral("委托合同"), { note }) });
    state->files.insert(QStringLiteral("f-sample"), { QStringLiteral("组卷样例.pdf"), pdf(QStringLiteral("组卷样例"), { note }) });
    state->files.insert(QStringLiteral("f-settle"), { QStringLiteral("结清证明.pdf"), pdf(QStringLiteral("结清证明"), { note }) });
    // The Word templates of the package catalogue.
    const QString blank = QStringLiteral("（本模板由演示服务生成，填写前请核对案件信息。）");
    state->files.insert(QStringLiteral("f-tpl-complaint"),
        { QStringLiteral("民事起诉状.docx"), docx(QStringLiteral("民事起诉状"), blank) });
    state->files.insert(QStringLiteral("f-tpl-power"),
        { QStringLiteral("授权委托书.docx"), docx(QStringLiteral("授权委托书"), blank) });
    // A picture for the bill attachments' thumbnails.
    QImage receipt(240, 240, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    receipt.fill(QColor(0xF2, 0xF7, 0xFD));
    {
        // The inner block ends the painter before the picture is saved.
        QPainter painter(&receipt);
        painter.setPen(QColor(0x62, 0xB9, 0xF6));
        painter.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 28));
        // An outline drawn with a thin pen reaches one pixel past the rectangle's width and
        // height, so 9 on the far sides leaves the same 8 pixel border as on the near ones.
        painter.drawRect(receipt.rect().adjusted(8, 8, -9, -9));
        painter.drawText(receipt.rect(), Qt::AlignCenter, QStringLiteral("缴费凭证"));
    }
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    receipt.save(&pngBuffer, "PNG");
    state->files.insert(QStringLiteral("f-receipt"), { QStringLiteral("缴费凭证.png"), png });
    // A case's materials: every kind that prints.
    state->files.insert(QStringLiteral("f-mat-contract"), { QStringLiteral("借款合同.pdf"),
        pdf(QStringLiteral("借款合同"), { QStringLiteral("甲方（出借人）：溪源消费金融有限公司\n乙方（借款人）：张某\n\n第一条 借款金额为人民币壹万贰仟捌佰元整。"),
            QStringLiteral("第二条 借款期限自2023年5月12日起至2024年5月11日止。\n第三条 乙方应按月归还本息。"),
            QStringLiteral("第四条 争议由出借人所在地人民法院管辖。\n\n甲方（盖章）        乙方（签字）") }) });
    // Word bytes are not read here: the converter answers a PDF for them.
    state->files.insert(QStringLiteral("f-mat-complaint"), { QStringLiteral("起诉状.docx"), QByteArray("PK\x03\x04 demo") });
    state->files.insert(QStringLiteral("f-mat-note"), { QStringLiteral("还款情况说明.txt"), repaymentNote() });
    state->files.insert(QStringLiteral("f-mat-identity"), { QStringLiteral("身份证明.png"), identityPicture() });
    return state;
}

// The parts of a multipart body: (file name, bytes) in order.
QList<StoredFile> formFiles(const DemoRequest &request)
{
    QList<StoredFile> parts;
    const QByteArray type = request.raw().header("Content-Type");
    // Without a boundary the list stays empty: upload refuses that, multiUpload answers an empty
    // array.
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return parts;
    QByteArray boundary = type.mid(at + 9);
    // A quoted boundary ends at its closing quote; an unquoted one is taken to the end of the
    // header.
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    const QByteArray &body = request.raw().body;
    qsizetype from = body.indexOf(delimiter);
    while (from >= 0) {
        // Skips the line break after the delimiter, so the part's header starts here.
        const qsizetype headStart = from + delimiter.size() + 2;
        const qsizetype next = body.indexOf(delimiter, headStart);
        // No further delimiter means that this was the closing one, or that the body is cut short.
        // The parts read so far are kept.
        if (next < 0)
            break;
        const qsizetype headEnd = body.indexOf("\r\n\r\n", headStart);
        if (headEnd < 0 || headEnd > next)
            break;
        const QByteArray head = body.mid(headStart, headEnd - headStart);
        // Form fields without a file name are passed over.
        const qsizetype nameAt = head.indexOf("filename=\"");
        if (nameAt >= 0) {
            const qsizetype nameEnd = head.indexOf('"', nameAt + 10);
            const QString name = QString::fromUtf8(head.mid(nameAt + 10, nameEnd - nameAt - 10));
            // The part's bytes end before the CRLF that precedes the next delimiter.
            parts.append({ QFileInfo(name).fileName(), body.mid(headEnd + 4, next - headEnd - 4 - 2) });
        }
        // The delimiter that ends one part also starts the next.
        from = next;
    }
    return parts;
}

Json uploaded(State &state, StoredFile file, const QString &baseUrl)
{
    // The counter rises with each stored file, so the first upload becomes "up-1" and ids don't
    // repeat within a run.
    const QString id = QStringLiteral("up-") + QString::number(state.nextId++);
    const QString suffix = QFileInfo(file.name).suffix();
    const qsizetype size = file.bytes.size();
    // Name and suffix are reported apart, "a.tar.gz" as "a.tar" and "gz", while the stored name
    // stays whole for the type lookup in preview.
    Json record { { "id", text(id) }, { "fileId", text(id) }, { "fileName", text(QFileInfo(file.name).completeBaseName()) },
        { "fileSuffix", text(suffix) }, { "fileUrl", text(baseUrl + QStringLiteral("/file-service/file/preview/") + id) },
        { "fileSize", size }, { "createTime", text(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) } };
    // Comes last because the move empties the file whose name and size the record needed.
    state.files.insert(id, std::move(file));
    return record;
}

QString baseOf(const DemoRequest &request)
{
    // Links use the host the client itself addressed. The raw path is read because DemoWorld has
    // already cut "/api" from the routed one.
    const QByteArray host = request.raw().header("Host");
    const QString api = request.raw().path.startsWith(QLatin1String("/api/")) ? QStringLiteral("/api") : QString();
    return QStringLiteral("http://") + QString::fromUtf8(host) + api;
}

testsupport::CannedReply preview(const State &state, const QString &id)
{
    const auto found = state.files.constFind(id);
    if (found == state.files.constEnd())
        return refused(QStringLiteral("文件不存在"));
    // Name and content are both given, so the content can settle a type the suffix leaves open.
    const QString mime = QMimeDatabase().mimeTypeForFileNameAndData(found->name, found->bytes).name();
    return bytes(found->bytes, mime.toUtf8());
}

} // namespace standin::files

namespace standin {

void addFileRoutes(DemoRouter &router, DemoSession &)
{
    using namespace standin::files;
    auto state = initialState();
    const QString file = QStringLiteral("/file-service/file/");

    // Takes the first file of the body and ignores further ones.
    router.on(file + QStringLiteral("upload"), [state](const DemoRequest &request) {
        const QList<StoredFile> parts = formFiles(request);
        if (parts.isEmpty())
            return refused(QStringLiteral("没有收到文件"));
        return ok(uploaded(*state, parts.first(), baseOf(request)));
    });
    router.on(file + QStringLiteral("multiUpload"), [state](const DemoRequest &request) {
        Json records = Json::array();
        for (const StoredFile &part : formFiles(request))
            records.push_back(uploaded(*state, part, baseOf(request)));
        return ok(records);
    });
    router.onPrefix(file + QStringLiteral("preview/"),
        [state](const DemoRequest &request) { return preview(*state, request.tailAt(0)); });
    // A download gets the same bytes and content type as a preview.
    router.onPrefix(file + QStringLiteral("downLoad/"),
        [state](const DemoRequest &request) { return preview(*state, request.tailAt(0)); });
    router.onPrefix(QStringLiteral("/file-service/fileConverter/word2PdfPreview/"), [state](const DemoRequest &request) {
        const auto found = state->files.constFind(request.tailAt(0));
        if (found == state->files.constEnd())
            return refused(QStringLiteral("文件不存在"));
        // A document that is already a PDF passes through unchanged; for others the answer is
        // drawn from the name alone.
        if (found->name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            return bytes(found->bytes, "application/pdf");
        const QString title = QFileInfo(found->name).completeBaseName();
        // Two pages, so a converted file prints as more than one.
        const QString converted = QStringLiteral("（演示服务转换的文档预览）");
        return bytes(pdf(title, { converted + QStringLiteral("\n\n当事人：溪源消费金融有限公司、张某"), converted }),
            "application/pdf");
    });
    // Needs no stored file: the page is made from the case id in the request, without checking
    // that such a case exists.
    router.on(QStringLiteral("/file-service/word/preview"), [](const DemoRequest &request) {
        return bytes(pdf(QStringLiteral("案件文书"), { QStringLiteral("案件 ") + request.criterion("caseId")
                         + QStringLiteral(" 的文书预览（演示）。") }),
            "application/pdf");
    });
}

} // namespace standin
