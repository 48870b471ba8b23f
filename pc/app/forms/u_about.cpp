/*
 * About box showing the product title, a version line and one contact page per OEM brand, held in
 * a stacked widget. The constructor adds the four pages under their object names. FormCreate then
 * makes current the page whose brand number equals OemFactoryNo, and chooses the title text and
 * font size for that brand. Execute creates the box on the heap and runs it modally, and
 * WA_DeleteOnClose frees it when it closes.
 */
#include "u_about.h"

#include "link_globals.h"
#include "program_version.h"

#include <QApplication>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <array>

namespace {
// Pairs an OEM brand number with the object name of its page in Notebook1.
struct BrandPage {
    int oem;
    const char* name;
};
// The page shown for each OEM brand number; other numbers keep the first page.
constexpr std::array<BrandPage, 4> kBrandPages{{{0, "qv"}, {4, "mk"}, {8, "RN"}, {16, "wt"}}};
// The brand number that selects the alternative title text and its smaller font.
constexpr int kTindmoorOem = 16;
} // namespace

Tfrm_about::Tfrm_about(const QString& fileVersion, QWidget* parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Справка"));
    setFixedSize(400, 290);
    Image1 = new QLabel(this);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64));
    Image1->setGeometry(12, 14, 64, 64);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setGeometry(88, 8, 300, 88);
    lblTitle = new QLabel(this);
    // labver is a child of GroupBox1, so its geometry is relative to the box.
    labver = new QLabel(GroupBox1);
    labver->setGeometry(10, 56, 280, 20);
    labver->setAlignment(Qt::AlignHCenter);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setGeometry(12, 104, 376, 140);
    addPage("qv", QStringLiteral("Quorvane Instruments"), QStringLiteral("www.quorvane.example"),
            QStringLiteral("support@quorvane.example"));
    addPage("mk", QStringLiteral("MK Telecom Test"), QStringLiteral("www.mk-telecom.example"),
            QStringLiteral("service@mk-telecom.example"));
    addPage("RN", QStringLiteral("RN Measurement Systems"), QStringLiteral("www.rn-measure.example"),
            QStringLiteral("help@rn-measure.example"));
    addPage("wt", QStringLiteral("Tindmoor"), QStringLiteral("www.tindmoor.example"),
            QStringLiteral("support@tindmoor.example"));

    btnOK = new QPushButton(tr("ОК"), this);
    btnOK->setGeometry(313, 254, 75, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate(fileVersion);
}

QWidget* Tfrm_about::addPage(const char* name, const QString& company, const QString& web,
                             const QString& mail)
{
    auto* page = new QWidget(Notebook1);
    // FormCreate finds the page by this object name, so it must match the name given in
    // kBrandPages.
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(company, page));
    // The web text is HTML-escaped so it shows literally. The href "#" is ignored: the handler
    // opens the captured web text, and QUrl::fromUserInput turns a bare host name into an http
    // URL.
    auto* webLabel = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(web.toHtmlEscaped()), page);
    // A web-address label opens its own text.
    connect(webLabel, &QLabel::linkActivated, this,
            [web] { QDesktopServices::openUrl(QUrl::fromUserInput(web)); });
    layout->addWidget(webLabel);
    layout->addWidget(new QLabel(tr("Эл. почта: %1").arg(mail), page));
    layout->addWidget(new QLabel(tr("© %1. Все права защищены.").arg(company), page));
    layout->addStretch();
    Notebook1->addWidget(page);
    return page;
}

QString Tfrm_about::VersionText(const QString& fileVersion)
{
    return VersionLabelText(fileVersion);
}

void Tfrm_about::FormCreate(const QString& fileVersion)
{
    labver->setText(VersionText(fileVersion));
    // The pages are looked up by object name. For example, OemFactoryNo 8 makes "RN" current,
    // while 5 matches no entry and leaves the stack on its first page.
    for (const BrandPage& b : kBrandPages)
        if (b.oem == OemFactoryNo)
            Notebook1->setCurrentWidget(Notebook1->findChild<QWidget*>(QString::fromLatin1(b.name)));

    const bool tindmoor = OemFactoryNo == kTindmoorOem;
    lblTitle->setText(tindmoor ? QStringLiteral("Tindmoor Manage Center") : QStringLiteral("QuorvanePro"));
    QFont font = lblTitle->font();
    // Brand 16 gets an 11-point title and the others 14 point, all bold.
    font.setPointSize(tindmoor ? 11 : 14);
    font.setBold(true);
    lblTitle->setFont(font);
    // Sized to its text first, so width() is the title's width in the new font. For example, a
    // 120-pixel title over the box at x 88, width 300, lands at 88 + (300 - 120) / 2 = 178.
    lblTitle->adjustSize();
    // Centred over the version box.
    lblTitle->move(GroupBox1->x() + (GroupBox1->width() - lblTitle->width()) / 2, GroupBox1->y() + 20);
}

void Tfrm_about::Execute(const QString& fileVersion, QWidget* parent)
{
    // Not deleted here; the WA_DeleteOnClose set in the constructor frees it when exec ends, so
    // box must not be used after exec returns.
    auto* box = new Tfrm_about(fileVersion, parent);
    box->exec();
}
