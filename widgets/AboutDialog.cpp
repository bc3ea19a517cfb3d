#include "widgets/AboutDialog.h"

#include "Version.h"
#include "core/RuntimeError.h"
#include "core/UserDialogs.h"
#include "widgets/Accessibility.h"
#include "widgets/WebLink.h"
#include "widgets/WindowHelpers.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

using namespace WindowHelpers;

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

// Texts of this file outside its classes, in the user's language: Texts::tr().
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(AboutDialog)
};

} // namespace

AboutDialog::AboutDialog(UserDialogs &dialogs, QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("frmAboutZorpler"));
    setWindowTitle(tr("About"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetBackground(this, Teal);
    setFont(DesignFont(MsSansSerif, 8.25, false));
    SizeInTwips(this, 6045, 4080);

    m_texts[0] =
        MakeLabel(this, QStringLiteral("lblLabel0"), QStringLiteral("Zip Zorpler"),
                  QColor(0, 255, 255), DesignFont(TimesNewRoman, 20.25, true), Qt::AlignHCenter);
    PlaceInTwips(m_texts[0], 1680, 360, 2655, 495);
    m_texts[1] = MakeLabel(this, QStringLiteral("lblLabel1"), tr("Version "), QColor(255, 0, 0),
                           DesignFont(TimesNewRoman, 12, true), Qt::AlignHCenter);
    PlaceInTwips(m_texts[1], 1320, 840, 3375, 375);
    m_texts[2] = MakeLabel(this, QStringLiteral("lblLabel2"),
                           QString::fromUtf8(BuildSettings::DeveloperCredit), QColor(0, 255, 0),
                           DesignFont(TimesNewRoman, 12, true), Qt::AlignHCenter);
    PlaceInTwips(m_texts[2], 1320, 1200, 2895, 375);
    m_texts[3] =
        MakeLabel(this, QStringLiteral("lblLabel3"),
                  tr("Please report any bugs or additional features that you think should be "
                     "included with this program and I shall do my best.  Thank you for using "
                     "my program."),
                  QColor(255, 255, 255), DesignFont(MsSansSerif, 8.25, true), Qt::AlignLeft);
    m_texts[3]->setWordWrap(true);
    PlaceInTwips(m_texts[3], 1080, 2520, 4215, 855);

    QFont linkFont = DesignFont(Arial, 12, true);
    linkFont.setUnderline(true);
    m_emailLink = MakeLabel(this, QStringLiteral("lblEmail"),
                            QString::fromUtf8(BuildSettings::MakerEmailAddress), LinkResting,
                            linkFont, Qt::AlignHCenter);
    m_emailLink->setToolTip(tr("Click Here To E-Mail"));
    PlaceInTwips(m_emailLink, 1320, 1560, 3015, 375);
    m_webLink = MakeLabel(this, QStringLiteral("lblWebAddress"),
                          QString::fromUtf8(BuildSettings::MakerWebAddress), LinkResting, linkFont,
                          Qt::AlignHCenter);
    m_webLink->setToolTip(tr("Click Here To Go To Webpage"));
    PlaceInTwips(m_webLink, 960, 1920, 4095, 375);
    m_emailLink->installEventFilter(this);
    m_webLink->installEventFilter(this);

    m_okButton = new QPushButton(tr("&O.k."), this);
    m_okButton->setObjectName(QStringLiteral("cmdOk"));
    PlaceInTwips(m_okButton, 2400, 3480, 975, 375);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    m_emailHitBox = new QWidget(this);
    m_emailHitBox->setObjectName(QStringLiteral("picEmail"));
    PlaceInTwips(m_emailHitBox, 480, 720, 495, 255);
    m_emailHitBox->setVisible(false);
    m_webHitBox = new QWidget(this);
    m_webHitBox->setObjectName(QStringLiteral("picWebSite"));
    PlaceInTwips(m_webHitBox, 480, 360, 495, 255);
    m_webHitBox->setVisible(false);

    for (int i = 0; i < 2; ++i) {
        m_linkTimers[i] = new QTimer(this);
        m_linkTimers[i]->setObjectName(QStringLiteral("tmrLink%1").arg(i));
        m_linkTimers[i]->setInterval(50);
        connect(m_linkTimers[i], &QTimer::timeout, this, [this, i] { onLinkTimer(i); });
    }

    using Accessibility::Describe;
    Describe(this, Texts::tr("About Zip Zorpler"),
             Texts::tr("The program's version and its maker"));
    const char *const what[] = {
        QT_TRANSLATE_NOOP("AboutDialog", "The program's name"),
        QT_TRANSLATE_NOOP("AboutDialog", "The program's version"),
        QT_TRANSLATE_NOOP("AboutDialog", "Who made the program"),
        QT_TRANSLATE_NOOP("AboutDialog", "A request for feedback"),
    };
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        Describe(m_texts[i], m_texts[i]->text(), Texts::tr(what[i]));
    Describe(m_emailLink, m_emailLink->text(), Texts::tr("Link: click to write to the maker"));
    Describe(m_webLink, m_webLink->text(), Texts::tr("Link: click to open the maker's web page"));
    Describe(m_okButton, Texts::tr("OK"), Texts::tr("Closes the About box"));
    Accessibility::ShowFocusOnButtons(this);
}

AboutDialog::~AboutDialog() = default;

QString AboutDialog::MailUrl(const QString &address) {
    QString query = QStringLiteral("&Subject=") + QStringLiteral("RE: Zorpler");
    query[0] = QLatin1Char('?');
    return QStringLiteral("mailto:") + address + query;
}

void AboutDialog::Load() {
    MakeFormElliptical(this);
    m_mover = std::make_unique<WindowMover>(m_dialogs);
    m_mover->SetWindow(this);
    m_dragSurfaces.push_back(new DragSurface(this, m_mover.get()));
    for (QLabel *label : m_texts)
        m_dragSurfaces.push_back(new DragSurface(label, m_mover.get()));
    m_texts[1]->setText(tr("Version %1.%2.%3")
                            .arg(ZipZorplerVersion::Major)
                            .arg(ZipZorplerVersion::Minor)
                            .arg(ZipZorplerVersion::Revision));
    m_texts[1]->setAccessibleName(m_texts[1]->text());
    m_emailHitBox->setGeometry(m_emailLink->geometry());
    m_emailHover =
        std::make_unique<LinkHover>(m_emailLink, m_emailHitBox, m_linkTimers[0], LinkResting);
    m_webHitBox->setGeometry(m_webLink->geometry());
    m_webHover = std::make_unique<LinkHover>(m_webLink, m_webHitBox, m_linkTimers[1], LinkResting);
}

void AboutDialog::onEmailClicked() {
    QDesktopServices::openUrl(QUrl(MailUrl(m_emailLink->text()), QUrl::TolerantMode));
}

void AboutDialog::onWebAddressClicked() {
    try {
        WebLink::OpenWebPage(QString::fromUtf8(BuildSettings::MakerWebAddress), 0);
    } catch (const RuntimeError &error) {
        ShowError(m_dialogs, error.number(), error.description(), ApplicationTitle(),
                  MsgIcon::Exclamation);
    }
}

void AboutDialog::onLinkTimer(int index) {
    LinkHover *hover = index == 0 ? m_emailHover.get() : index == 1 ? m_webHover.get() : nullptr;
    if (hover)
        hover->Tick();
}

bool AboutDialog::eventFilter(QObject *watched, QEvent *event) {
    LinkHover *hover = watched == m_emailLink ? m_emailHover.get()
                       : watched == m_webLink ? m_webHover.get()
                                              : nullptr;
    if (event->type() == QEvent::MouseMove && hover) {
        hover->PointerMoved();
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_emailLink)
            onEmailClicked();
        else if (watched == m_webLink)
            onWebAddressClicked();
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::Unload() {
    m_webLink->unsetCursor();
    m_emailLink->unsetCursor();
    qDeleteAll(m_dragSurfaces);
    m_dragSurfaces.clear();
    m_mover.reset();
}

void AboutDialog::done(int result) {
    Unload();
    QDialog::done(result);
}
