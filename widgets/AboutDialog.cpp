#include "widgets/AboutDialog.h"

#include "Version.h"
#include "core/RuntimeError.h"
#include "core/UserDialogs.h"
#include "widgets/WindowHelpers.h"
#include "widgets/WebLink.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

using namespace modFormFunctions;

namespace {

const QColor Teal(0, 128, 128);
const QColor LinkResting(255, 192, 255);

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &text, const QColor &colour,
                  const QFont &font, Qt::Alignment alignment) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    SetTextColour(label, colour);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

} // namespace

frmAboutZorpler::frmAboutZorpler(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAboutZorpler"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetBackground(this, Teal);
    setFont(DesignFont(MsSansSerif, 8.25, false));
    SizeInTwips(this, 6045, 4080);

    lblLabel[0] =
        MakeLabel(this, QStringLiteral("lblLabel0"), QStringLiteral("Zip Zorpler"),
                  QColor(0, 255, 255), DesignFont(TimesNewRoman, 20.25, true), Qt::AlignHCenter);
    PlaceInTwips(lblLabel[0], 1680, 360, 2655, 495);
    lblLabel[1] =
        MakeLabel(this, QStringLiteral("lblLabel1"), QStringLiteral("Version "), QColor(255, 0, 0),
                  DesignFont(TimesNewRoman, 12, true), Qt::AlignHCenter);
    PlaceInTwips(lblLabel[1], 1320, 840, 3375, 375);
    lblLabel[2] = MakeLabel(this, QStringLiteral("lblLabel2"),
                            QString::fromUtf8(BuildSettings::DeveloperCredit), QColor(0, 255, 0),
                            DesignFont(TimesNewRoman, 12, true), Qt::AlignHCenter);
    PlaceInTwips(lblLabel[2], 1320, 1200, 2895, 375);
    lblLabel[3] = MakeLabel(
        this, QStringLiteral("lblLabel3"),
        QStringLiteral("Please report any bugs or additional features that you think should be "
                       "included with this program and I shall do my best.  Thank you for using "
                       "my program."),
        QColor(255, 255, 255), DesignFont(MsSansSerif, 8.25, true), Qt::AlignLeft);
    lblLabel[3]->setWordWrap(true);
    PlaceInTwips(lblLabel[3], 1080, 2520, 4215, 855);

    QFont linkFont = DesignFont(Arial, 12, true);
    linkFont.setUnderline(true);
    lblEmail = MakeLabel(this, QStringLiteral("lblEmail"),
                         QString::fromUtf8(BuildSettings::MakerEmailAddress), LinkResting, linkFont,
                         Qt::AlignHCenter);
    lblEmail->setToolTip(QStringLiteral("Click Here To E-Mail"));
    PlaceInTwips(lblEmail, 1320, 1560, 3015, 375);
    lblWebAddress = MakeLabel(this, QStringLiteral("lblWebAddress"),
                              QString::fromUtf8(BuildSettings::MakerWebAddress), LinkResting,
                              linkFont, Qt::AlignHCenter);
    lblWebAddress->setToolTip(QStringLiteral("Click Here To Go To Webpage"));
    PlaceInTwips(lblWebAddress, 960, 1920, 4095, 375);
    lblEmail->installEventFilter(this);
    lblWebAddress->installEventFilter(this);

    cmdOk = new QPushButton(QStringLiteral("&O.k."), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    PlaceInTwips(cmdOk, 2400, 3480, 975, 375);
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);

    picEmail = new QWidget(this);
    picEmail->setObjectName(QStringLiteral("picEmail"));
    PlaceInTwips(picEmail, 480, 720, 495, 255);
    picEmail->setVisible(false);
    picWebSite = new QWidget(this);
    picWebSite->setObjectName(QStringLiteral("picWebSite"));
    PlaceInTwips(picWebSite, 480, 360, 495, 255);
    picWebSite->setVisible(false);

    for (int i = 0; i < 2; ++i) {
        tmrLink[i] = new QTimer(this);
        tmrLink[i]->setObjectName(QStringLiteral("tmrLink%1").arg(i));
        tmrLink[i]->setInterval(50);
        connect(tmrLink[i], &QTimer::timeout, this, [this, i] { tmrLink_Timer(i); });
    }
}

frmAboutZorpler::~frmAboutZorpler() = default;

QString frmAboutZorpler::MailUrl(const QString &address) {
    QString query = QStringLiteral("&Subject=") + QStringLiteral("RE: Zorpler");
    query[0] = QLatin1Char('?');
    return QStringLiteral("mailto:") + address + query;
}

void frmAboutZorpler::Form_Load() {
    MakeFormElliptical(this);
    mover = std::make_unique<CCaptionlessWindowMover>();
    mover->setForm(this);
    dragSurfaces.push_back(new DragSurface(this, mover.get()));
    for (QLabel *label : lblLabel)
        dragSurfaces.push_back(new DragSurface(label, mover.get()));
    lblLabel[1]->setText(QStringLiteral("Version %1.%2.%3")
                             .arg(ZipZorplerVersion::Major)
                             .arg(ZipZorplerVersion::Minor)
                             .arg(ZipZorplerVersion::Revision));
    picEmail->setGeometry(lblEmail->geometry());
    emailHover = std::make_unique<CLinkHover>(lblEmail, picEmail, tmrLink[0], LinkResting);
    picWebSite->setGeometry(lblWebAddress->geometry());
    webHover = std::make_unique<CLinkHover>(lblWebAddress, picWebSite, tmrLink[1], LinkResting);
}

void frmAboutZorpler::lblEmail_Click() {
    QDesktopServices::openUrl(QUrl(MailUrl(lblEmail->text()), QUrl::TolerantMode));
}

void frmAboutZorpler::lblWebAddress_Click() {
    try {
        modInternetFunctions::OpenWebPage(QString::fromUtf8(BuildSettings::MakerWebAddress), 0);
    } catch (const RuntimeError &error) {
        ShowError(error.number(), error.description(), ApplicationTitle(), MsgIcon::Exclamation);
    }
}

void frmAboutZorpler::tmrLink_Timer(int index) {
    CLinkHover *hover = index == 0 ? emailHover.get() : index == 1 ? webHover.get() : nullptr;
    if (hover)
        hover->Tick();
}

bool frmAboutZorpler::eventFilter(QObject *watched, QEvent *event) {
    CLinkHover *hover = watched == lblEmail        ? emailHover.get()
                        : watched == lblWebAddress ? webHover.get()
                                                   : nullptr;
    if (event->type() == QEvent::MouseMove && hover) {
        hover->MouseMove();
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == lblEmail)
            lblEmail_Click();
        else if (watched == lblWebAddress)
            lblWebAddress_Click();
    }
    return QDialog::eventFilter(watched, event);
}

void frmAboutZorpler::Form_Unload() {
    lblWebAddress->unsetCursor();
    lblEmail->unsetCursor();
    qDeleteAll(dragSurfaces);
    dragSurfaces.clear();
    mover.reset();
}

void frmAboutZorpler::done(int result) {
    Form_Unload();
    QDialog::done(result);
}
