/*
 * Builds the lists window and routes its clicks. The three frames differ only in their table,
 * widgets and data source, so nameLists() bundles those by reference and createFrame, addName,
 * deleteName and pickName work on whichever bundle they are given. The constructor creates the
 * controls first, because the tab order and the signal connections need the finished pointers.
 * After that each click handler just selects a bundle by its index.
 */
#include "editor/CatLocOwn.h"

#include "app/BannerArt.h"
#include "data/RecordSteps.h"
#include "platform/Fonts.h"
#include "platform/Handler.h"

namespace ordavin {

namespace {

constexpr int FrameTop = 120;
constexpr int FrameHeight = 4095;

// A name picked from a list may be longer than the box takes by typing; it is shown whole so
// that "Del" still finds it. Typing never grows the text past the limit.
void limitTypingTo(QLineEdit* box, int limit) {
    // textEdited fires for the user's edits but not for setText, so pickName raises the limit
    // itself before it sets a long name. From there the limit shrinks with the text: a picked name
    // of 60 characters cut to 57 can't grow past 57 again, and below 50 the normal limit holds.
    box->setMaxLength(limit);
    QObject::connect(box, &QLineEdit::textEdited, box, [box, limit](const QString& text) {
        box->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    });
}

SSCommand* button(QWidget* parent, const char* name, const QString& caption, double points,
                  int left, int top, int width, int height) {
    auto* b = new SSCommand(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(arialFont(points, true));
    placeTwips(b, left, top, width, height);
    return b;
}

}  // namespace

Cat_Loc_Own::Cat_Loc_Own() : Form(BorderStyle::FixedDialog) {
    setObjectName(QStringLiteral("Cat_Loc_Own"));
    setWindowTitle(QStringLiteral("Ordavin - Catagory / Location / Owner "));
    setWindowIcon(applicationIcon());
    createControls();
    setTabOrder();
    connectHandlers();
    setClientSize(ClientWidth, ClientHeight);
    // The data sources' stored settings; Load sets name and table again as it opens them.
    for (const NameList& members : nameLists())
        PointDataSource(members.data, QString::fromLatin1(members.entry.table));
}

// The array is a temporary, yet its members refer to the window's own fields, so assigning
// members.list sets List1. That also makes it valid to call before the widgets exist. The order
// category, location, owner is fixed: the click handlers index into it, and refillPickLists
// matches it to its combo boxes by position.
std::array<Cat_Loc_Own::NameList, 3> Cat_Loc_Own::nameLists() {
    return {{{CategoryList, List1, Text1, Data1},
             {LocationList, List2, Text2, Data2},
             {OwnerList, List3, Text3, Data3}}};
}

void Cat_Loc_Own::createControls() {
    // The widget pointers are still null here; createFrame fills them in through the references.
    const std::array<NameList, 3> lists = nameLists();
    // The add button is passed first, then the delete button. In this frame Add has the higher
    // number (2, with Del 1), while in the other two Add has the lower one (4 and 5, 6 and 7).
    Frame1 = createFrame("1", QStringLiteral("Category"), 0, 2775, lists[0], SSCommand2,
                         "SSCommand2", SSCommand1, "SSCommand1");
    Frame2 = createFrame("2", QStringLiteral("Location"), 2880, 2775, lists[1], SSCommand4,
                         "SSCommand4", SSCommand5, "SSCommand5");
    Frame3 = createFrame("3", QStringLiteral("Owner"), 5760, 2895, lists[2], SSCommand6,
                         "SSCommand6", SSCommand7, "SSCommand7");

    Label1 = new QLabel(
        QStringLiteral("To add new item first type in the desired name and then click add."),
        client());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(arialFont(8.25, false, true));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTwips(Label1, 120, 4440, 5535, 255);

    SSCommand3 = button(client(), "SSCommand3", QStringLiteral("Exit"), 7.5, 7680, 4320, 855, 375);
}

QGroupBox* Cat_Loc_Own::createFrame(const char* number, const QString& caption, int left, int width,
                                    const NameList& members, SSCommand*& addButton,
                                    const char* addName, SSCommand*& delButton,
                                    const char* delName) {
    auto* frame = new QGroupBox(caption, client());
    frame->setObjectName(QStringLiteral("Frame%1").arg(QLatin1String(number)));
    frame->setFont(arialFont(9, true));
    placeTwips(frame, left, FrameTop, width, FrameHeight);

    // Children of the frame, so their positions count from the frame's corner and not the
    // window's.
    members.list = new QListWidget(frame);
    members.list->setObjectName(QStringLiteral("List%1").arg(QLatin1String(number)));
    members.list->setFont(desktopFont(members.list));
    members.list->setSelectionMode(QAbstractItemView::SingleSelection);
    placeTwips(members.list, 120, 360, 2535, 2790);

    members.text = new QLineEdit(frame);
    members.text->setObjectName(QStringLiteral("Text%1").arg(QLatin1String(number)));
    members.text->setFont(desktopFont(members.text));
    limitTypingTo(members.text, LookupEntry::NameLimit);
    placeTwips(members.text, 120, 3240, 2535, 285);

    addButton = button(frame, addName, QStringLiteral("Add"), 8.25, 840, 3720, 855, 255);
    // Ends at 1800 + 855 = 2655, flush with the right edge of the list and the box (120 + 2535).
    delButton = button(frame, delName, QStringLiteral("Del"), 8.25, 1800, 3720, 855, 255);
    return frame;
}

// Qt sets the tab order in pairs, so each widget is chained to the one before it, and a pair out
// of sequence would break the chain. The buttons go by number, which puts Exit between the
// category and the location buttons.
void Cat_Loc_Own::setTabOrder() {
    const QWidget* order[] = {Text1,      List1,      List2,      Text2,      List3,
                              Text3,      SSCommand1, SSCommand2, SSCommand3, SSCommand4,
                              SSCommand5, SSCommand6, SSCommand7};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

void Cat_Loc_Own::connectHandlers() {
    // A pick by mouse or by keys; fills run with the list's signals blocked, and focus that
    // arrives by Tab selects nothing, so neither counts as a pick.
    const auto picks = [this](QListWidget* list, void (Cat_Loc_Own::*handler)()) {
        // Both signals are needed: moving by keys changes the selection without a click, and
        // clicking the name already selected changes no selection but must still put it back into
        // an edited box. A click on another name runs the handler twice, which just sets the same
        // text again.
        connectHandler(list, &QListWidget::itemSelectionChanged, this, handler);
        connectHandler(list, &QListWidget::itemClicked, this, handler);
    };
    picks(List1, &Cat_Loc_Own::List1_Click);
    picks(List2, &Cat_Loc_Own::List2_Click);
    picks(List3, &Cat_Loc_Own::List3_Click);
    connectHandler(SSCommand1, &QPushButton::clicked, this, &Cat_Loc_Own::SSCommand1_Click);
    connectHandler(SSCommand2, &QPushButton::clicked, this, &Cat_Loc_Own::SSCommand2_Click);
    connectHandler(SSCommand3, &QPushButton::clicked, this, &Cat_Loc_Own::SSCommand3_Click);
    connectHandler(SSCommand4, &QPushButton::clicked, this, &Cat_Loc_Own::SSCommand4_Click);
    connectHandler(SSCommand5, &QPushButton::clicked, this, &Cat_Loc_Own::SSCommand5_Click);
    connectHandler(SSCommand6, &QPushButton::clicked, this, &Cat_Loc_Own::SSCommand6_Click);
    connectHandler(SSCommand7, &QPushButton::clicked, this, &Cat_Loc_Own::SSCommand7_Click);
}

// Index 0 is category, 1 location and 2 owner in all the handlers below.
void Cat_Loc_Own::List1_Click() {
    pickName(nameLists()[0]);
}
void Cat_Loc_Own::List2_Click() {
    pickName(nameLists()[1]);
}
void Cat_Loc_Own::List3_Click() {
    pickName(nameLists()[2]);
}
void Cat_Loc_Own::SSCommand2_Click() {
    addName(nameLists()[0]);
}
void Cat_Loc_Own::SSCommand4_Click() {
    addName(nameLists()[1]);
}
void Cat_Loc_Own::SSCommand6_Click() {
    addName(nameLists()[2]);
}
// Deletes the name standing in the box, not the one selected in the list, so a typed name can be
// deleted without a pick.
void Cat_Loc_Own::SSCommand1_Click() {
    deleteName(nameLists()[0]);
}
void Cat_Loc_Own::SSCommand5_Click() {
    deleteName(nameLists()[1]);
}
void Cat_Loc_Own::SSCommand7_Click() {
    deleteName(nameLists()[2]);
}
// Closing leads to onUnload, which refills the record editor's pick lists if that window is still
// loaded.
void Cat_Loc_Own::SSCommand3_Click() {
    Unload();
}

}  // namespace ordavin
