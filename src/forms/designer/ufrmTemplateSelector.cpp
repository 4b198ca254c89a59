/*
 * Hosts the templates page as a picker: the page's double clicks and its two buttons end in this
 * window's OkClick and CancelClick, and Template() passes on the page's selection. The page is
 * created in AfterConstruction but embedded later, when the timer started by FormShow fires.
 */
#include "forms/designer/ufrmTemplateSelector.h"

#include "forms/designer/ufrmTemplates.h"
#include "forms/framework/Editors.h"
#include "platform_qt/ErrorGuard.h"

#include <QTimer>
#include <QVBoxLayout>

namespace vardell {

TfrmTemplateSelector::TfrmTemplateSelector(QWidget* AOwner)
    : TfrmCustomDataEditor(AOwner) {
    setObjectName(QStringLiteral("frmTemplateSelector"));
    setWindowTitle(QStringLiteral("Select a Template..."));
    resize(1176, 769);
    LayoutControl->SetRootAlignment(Qt::Alignment());
    pnlMain = new QWidget();
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setAutoFillBackground(true);
    QPalette palette = pnlMain->palette();
    palette.setColor(QPalette::Window, Qt::white);
    pnlMain->setPalette(palette);
    auto* fill = new QVBoxLayout(pnlMain);
    fill->setContentsMargins(0, 0, 0, 0);
    TLayoutItem* main = LayoutControlGroup_Root->CreateItem(QStringLiteral("lciMain"), QString(), pnlMain);
    main->SetCaptionVisible(false);
    main->SetAlignHorz(TLayoutAlignHorz::ahClient);
    main->SetAlignVert(TLayoutAlignVert::avClient);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One shot of 100 ms for each show, so the window gets a chance to appear before the page is
    // embedded.
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    ConnectGuarded(Timer1, &QTimer::timeout, this, [this] { TimerFired(); });
}

TfrmTemplateSelector::~TfrmTemplateSelector() = default;

void TfrmTemplateSelector::AfterConstruction() {
    TfrmCustomDataEditor::AfterConstruction();
    // The page brings its own choose and close buttons, connected below.
    grpButtonsBottom->setVisible(false);
    auto page = TfrmCustom::Create<TfrmTemplates>(this);
    // The page was created with this window as its owner, so the unique_ptr gives it up and a
    // plain pointer remains.
    FfrmTemplates = page.release();
    FfrmTemplates->grpBarDockControl->setVisible(false);
    const auto ok = [this](QObject*) { OkClick(); };
    FfrmTemplates->OnCardDoubleClick = ok;
    FfrmTemplates->OnPreviewDoubleClick = ok;
    ConnectGuarded(FfrmTemplates->btnChooseTemplate, &QPushButton::clicked, this, [this] { OkClick(); });
    ConnectGuarded(FfrmTemplates->btnClose, &QPushButton::clicked, this, [this] { CancelClick(); });
}

TTemplate* TfrmTemplateSelector::Template() {
    // Null until AfterConstruction has made the page.
    return FfrmTemplates != nullptr ? FfrmTemplates->SelectedTemplate() : nullptr;
}

void TfrmTemplateSelector::FormShow(QObject* ASender) {
    TfrmCustomDataEditor::FormShow(ASender);
    btnOk->setEnabled(true);
    Timer1->start();
}

void TfrmTemplateSelector::TimerFired() {
    Timer1->stop();
    // Embedding happens on the first show only; a later one finds the parent form set and just
    // shows the page again.
    if (FfrmTemplates->EmbeddedParentForm() == nullptr)
        FfrmTemplates->EmbedIntoFormAndShow(pnlMain);
    else
        FfrmTemplates->show();
}

} // namespace vardell
