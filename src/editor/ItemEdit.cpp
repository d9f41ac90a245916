/*
 * Builds the record editor's window and wires its controls to their handlers. Each row of the
 * Places table gives a bound box its frame, position and colours, while field, caption and limit
 * are looked up in ItemFields by the box's name. The steps depend on their order: combos and boxes
 * need the frames as parents, and the tab order and connections need the control pointers already
 * set. Opening the tables and filling the lists are left to onLoad.
 */
#include "editor/ItemEdit.h"

#include "app/BannerArt.h"
#include "data/ItemFields.h"
#include "data/RecordSteps.h"
#include "editor/ArrowArt.h"
#include "platform/Fonts.h"
#include "platform/Handler.h"

#include <QListView>
#include <QMenuBar>
#include <QStringListModel>
#include <array>
#include <type_traits>
#include <variant>

namespace ordavin {

namespace {

constexpr QColor Black(0, 0, 0);
constexpr QColor TextBlue(0, 0, 192);
constexpr QColor Navy(0, 0, 128);
constexpr QColor DarkRed(192, 0, 0);

// Positions are in twips, 1440 to the inch, counted from the corner of the control's parent. At 96
// dpi a pixel is 15 twips, so 495 is 33 pixels.
struct Rect {
    int left, top, width, height;
};

// Where each bound box and its label stand, in twips inside the box's frame. Field, label
// text and limit come from ItemFields by the box's name.
struct BoxPlace {
    const char* box;
    // The window's own pointer to the box; its type says which kind of box is made.
    std::variant<BoundTextBox * ItemEdit::*, BoundMultiLineBox * ItemEdit::*> member;
    int frame;  // 1 to 5
    Rect at;
    double points;
    QColor colour;
    // The label's object name; the caption shown is the field's editorLabel.
    const char* label;
    Rect labelAt;
    double labelPoints;
    QColor labelColour;
};

// clang-format off
constexpr std::array<BoxPlace, ItemFields::FieldCount> Places{{
    {"Text1",  &ItemEdit::Text1,  1, {1200, 360, 3090, 360},  9,    TextBlue, "Label1",  {620, 360, 495, 255},   9.75, Navy},
    {"Text2",  &ItemEdit::Text2,  1, {5280, 360, 2295, 330},  9,    Black,    "Label2",  {4800, 360, 375, 255},  8.25, Black},
    {"Text3",  &ItemEdit::Text3,  1, {1200, 720, 6375, 735},  8.25, Black,    "Label3",  {120, 720, 975, 255},   8.25, Black},
    {"Text4",  &ItemEdit::Text4,  1, {1200, 1560, 3375, 330}, 9,    Black,    "Label4",  {570, 1560, 495, 255},  8.25, Black},
    {"Text5",  &ItemEdit::Text5,  1, {5640, 1560, 1935, 330}, 9,    Black,    "Label12", {4800, 1560, 855, 255}, 8.25, Black},
    {"Text12", &ItemEdit::Text12, 1, {1200, 1920, 6375, 330}, 9,    Black,    "Label5",  {525, 1920, 615, 255},  8.25, Black},
    {"Text6",  &ItemEdit::Text6,  2, {960, 360, 2975, 330},   9,    Black,    "Label8",  {120, 360, 855, 255},   8.25, Black},
    {"Text7",  &ItemEdit::Text7,  2, {960, 720, 2975, 330},   9,    Black,    "Label6",  {120, 720, 735, 255},   8.25, Black},
    {"Text8",  &ItemEdit::Text8,  2, {960, 1080, 2975, 330},  9,    Black,    "Label7",  {240, 1080, 615, 255},  8.25, Black},
    {"Text13", &ItemEdit::Text13, 4, {1800, 240, 2415, 330},  8.25, DarkRed,  "Label13", {600, 240, 1095, 255},  8.25, DarkRed},
    {"Text14", &ItemEdit::Text14, 4, {1800, 480, 2415, 315},  8.25, Black,    "Label14", {240, 480, 1575, 255},  8.25, Black},
    {"Text15", &ItemEdit::Text15, 4, {1800, 720, 2415, 315},  8.25, Black,    "Label15", {1200, 720, 495, 255},  8.25, Black},
    {"Text9",  &ItemEdit::Text9,  3, {1440, 360, 1815, 330},  9,    Black,    "Label9",  {120, 360, 1215, 255},  8.25, Black},
    {"Text10", &ItemEdit::Text10, 3, {1440, 720, 1815, 330},  9,    Black,    "Label10", {120, 720, 1215, 255},  8.25, Black},
    {"Text11", &ItemEdit::Text11, 3, {120, 1320, 3135, 1335}, 8.25, Black,    "Label11", {960, 1080, 1455, 255}, 8.25, Black},
    {"Text16", &ItemEdit::Text16, 5, {1560, 240, 3015, 330},  9,    Black,    "Label16", {120, 240, 1815, 255},  8.25, Black},
    {"Text17", &ItemEdit::Text17, 5, {6000, 240, 1575, 330},  9,    Black,    "Label17", {4680, 240, 1215, 255}, 8.25, Black},
    {"Text18", &ItemEdit::Text18, 5, {1560, 600, 1935, 330},  9,    Black,    "Label18", {240, 600, 1335, 255},  8.25, Black},
    {"Text19", &ItemEdit::Text19, 5, {4560, 600, 3015, 330},  9,    Black,    "Label19", {3600, 600, 1695, 255}, 8.25, Black},
}};
// clang-format on

const ItemField& fieldOfBox(const char* box) {
    for (const ItemField& field : ItemFields::all())
        if (qstrcmp(field.editorBox, box) == 0) return field;
    // A box name that ItemFields lacks means the two tables disagree, so the program ends here;
    // qFatal does not return.
    qFatal("no item field for box %s", box);
}

void place(QWidget* control, const Rect& at) {
    placeTwips(control, at.left, at.top, at.width, at.height);
}

// Replaces one colour role and keeps the rest of the palette. Labels draw their text with
// WindowText, edit boxes with Text, so the caller names the role.
void setTextColour(QWidget* control, QColor colour, QPalette::ColorRole role) {
    QPalette palette = control->palette();
    palette.setColor(role, colour);
    control->setPalette(palette);
}

}  // namespace

ItemEdit::ItemEdit() : Form(BorderStyle::FixedSingle) {
    setWindowTitle(QStringLiteral("Ordavin"));
    setWindowIcon(applicationIcon());
    QPalette palette = client()->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    client()->setPalette(palette);
    client()->setAutoFillBackground(true);
    createFrames();
    createCombos();
    createBoundBoxes();
    createButtons();
    createMenu();
    setTabOrder();
    connectHandlers();
    setClientSize(DesignWidth, DesignHeight);
    // Of the five sources only Data1 is registered with the form here; it is the one the boxes are
    // bound to.
    addDataSource(&Data1);
    // Load's first positioning refills the item list before Data5 is opened: it has its
    // settings from the start.
    PointDataSource(Data5, QStringLiteral("main"));
}

void ItemEdit::createFrames() {
    const auto frame = [this](const char* name, Rect at) {
        auto* f = new QFrame(client());
        f->setObjectName(QLatin1String(name));
        f->setFrameStyle(QFrame::Box | QFrame::Sunken);
        place(f, at);
        return f;
    };
    // Neighbouring frames overlap, and the one created later lies in front: Frame1 ends at 2415
    // while Frame2 starts at 2280. Frame1's lowest box, Text12, ends at 1920 + 330 = 2250 and so
    // stays clear of the shared 135 twips.
    Frame1 = frame("Frame1", {0, 0, 7695, 2415});
    Frame2 = frame("Frame2", {0, 2280, 4335, 1935});
    Frame3 = frame("Frame3", {4320, 2280, 3375, 2895});
    Frame4 = frame("Frame4", {0, 4080, 4335, 1095});
    Frame5 = frame("Frame5", {0, 5040, 7695, 1095});
}

void ItemEdit::createCombos() {
    const auto combo = [](QWidget* frame, const char* name, Rect at) {
        auto* c = new QComboBox(frame);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);  // typing and Enter never add an entry
        // Tens of thousands of names: the box keeps its design size and never measures them.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(0);
        // With a string-list model, handOver in FillListFromTable.cpp can replace the whole list
        // in one setStringList call; with another model it would fall back to addItems. The combo
        // is the model's parent and deletes it.
        c->setModel(new QStringListModel(c));
        auto* view = new QListView(c);
        view->setUniformItemSizes(true);
        c->setView(view);
        place(c, at);
        return c;
    };
    // Text1 lies over this combo but is narrower: the combo ends at 1200 + 3375 = 4575, the box at
    // 1200 + 3090 = 4290, so 285 twips with the drop-down arrow stay in reach. In Frame2 the same
    // strip is 4215 - 3935 = 280.
    Combo1 = combo(Frame1, "Combo1", {1200, 360, 3375, 315});
    Combo2 = combo(Frame2, "Combo2", {960, 360, 3255, 315});
    Combo3 = combo(Frame2, "Combo3", {960, 720, 3255, 315});
    Combo4 = combo(Frame2, "Combo4", {960, 1080, 3255, 315});
}

void ItemEdit::createBoundBoxes() {
    const std::array<QFrame*, 5> frames{Frame1, Frame2, Frame3, Frame4, Frame5};
    for (const BoxPlace& p : Places) {
        const ItemField& field = fieldOfBox(p.box);
        QWidget* frame = frames[static_cast<std::size_t>(p.frame - 1)];

        // The label is created before its box, so the box covers it where they overlap: Label16
        // reaches 120 + 1815 = 1935, but Text16 starts at 1560. Left alignment keeps the caption
        // at the uncovered end.
        auto* label = new QLabel(QString::fromLatin1(field.editorLabel), frame);
        label->setObjectName(QLatin1String(p.label));
        label->setFont(arialFont(p.labelPoints, true));
        setTextColour(label, p.labelColour, QPalette::WindowText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(label, p.labelAt);

        // The type of the row's member pointer selects the class to create: Text3 and Text11
        // become a BoundMultiLineBox, the other rows a BoundTextBox.
        std::visit(
            [&](auto member) {
                using Box = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                // Places and ItemFields must agree on which fields are multi-line; this is checked
                // in debug builds only. The inner parentheses keep the comma in the template
                // arguments from splitting the macro's argument.
                Q_ASSERT((field.multiLine == std::is_same_v<Box, BoundMultiLineBox>));
                auto* box = new Box(field.fieldName(), field.editorLimit, frame);
                box->setObjectName(QLatin1String(p.box));
                box->setFont(arialFont(p.points, true));
                setTextColour(box, p.colour, QPalette::Text);
                place(box, p.at);
                box->raise();  // in front of the combo under it
                Data1.bind(box);
                this->*member = box;
            },
            p.member);
    }
}

void ItemEdit::createButtons() {
    const auto button = [](QWidget* parent, const char* name, const QString& caption, double points,
                           Rect at) {
        auto* b = new SSCommand(caption, parent);
        b->setObjectName(QLatin1String(name));
        b->setFont(arialFont(points, true));
        place(b, at);
        return b;
    };
    // Its parent is Frame2, so its position counts from that frame's corner. It opens the lists
    // window; the other button captioned Add, SSCommand6, adds a record.
    SSCommand1 = button(Frame2, "SSCommand1", QStringLiteral("Add"), 8.25, {3000, 1560, 1215, 255});
    SSCommand3 = button(client(), "SSCommand3", {}, 7.5, {0, 6240, 495, 495});
    SSCommand3->setIcon(arrowIcon(ArrowDirection::Left));
    SSCommand3->setIconSize(QSize(32, 32));
    SSCommand6 = button(client(), "SSCommand6", QStringLiteral("Add"), 7.5, {1440, 6240, 615, 375});
    SSCommand7 = button(client(), "SSCommand7", QStringLiteral("Del"), 7.5, {2880, 6240, 615, 375});
    SSCommand8 =
        button(client(), "SSCommand8", QStringLiteral("Print"), 7.5, {4320, 6240, 615, 375});
    SSCommand4 =
        button(client(), "SSCommand4", QStringLiteral("Exit"), 7.5, {5760, 6240, 975, 375});
    SSCommand2 = button(client(), "SSCommand2", {}, 7.5, {7200, 6240, 495, 495});
    SSCommand2->setIcon(arrowIcon(ArrowDirection::Right));
    SSCommand2->setIconSize(QSize(32, 32));

    CMDialog1 = new CommonDialog(this);
    CMDialog1->setObjectName(QStringLiteral("CMDialog1"));
}

void ItemEdit::createMenu() {
    // A bare entry on the bar, with nothing beneath it: it acts on a click or Alt+H.
    HelpMenu = menuBar()->addAction(QStringLiteral("&Help"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
}

void ItemEdit::setTabOrder() {
    // The 19 boxes come first, in the order of Places. The combos follow after several buttons, so
    // Tab runs through the fields without stopping at the lists beneath them.
    const std::array<QWidget*, 30> order{
        Text1,  Text2,  Text3,  Text4,      Text5,      Text12,     Text6,      Text7,
        Text8,  Text13, Text14, Text15,     Text9,      Text10,     Text11,     Text16,
        Text17, Text18, Text19, SSCommand2, SSCommand3, SSCommand4, SSCommand6, SSCommand7,
        Combo1, Combo2, Combo3, Combo4,     SSCommand1, SSCommand8};
    // Each call links one pair of neighbours, so 30 controls take 29 calls and order[i + 1] stays
    // inside the array. The QWidget:: prefix is needed because this class's own setTabOrder hides
    // the static one.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}

void ItemEdit::connectHandlers() {
    // textChanged also fires when code sets the text, so showing a record with a different Item
    // refills the item list, just as typing does. Between records with equal Item text it does not
    // fire; after an Add, refillAfterMoveIfStale covers that case for previous and next.
    connectHandler(Text1, &QLineEdit::textChanged, this, &ItemEdit::Text1_Change);
    // activated is the user's pick alone; a fill never sends it.
    connectHandler(Combo1, &QComboBox::activated, this, &ItemEdit::Combo1_Click);
    // These three put the picked name into Text6, Text7 or Text8 as an edit of the shown record,
    // whereas Combo1 searches Data1 for the name.
    connectHandler(Combo2, &QComboBox::activated, this, &ItemEdit::Combo2_Click);
    connectHandler(Combo3, &QComboBox::activated, this, &ItemEdit::Combo3_Click);
    connectHandler(Combo4, &QComboBox::activated, this, &ItemEdit::Combo4_Click);
    connectHandler(SSCommand1, &QPushButton::clicked, this, &ItemEdit::SSCommand1_Click);
    connectHandler(SSCommand2, &QPushButton::clicked, this, &ItemEdit::SSCommand2_Click);
    connectHandler(SSCommand3, &QPushButton::clicked, this, &ItemEdit::SSCommand3_Click);
    connectHandler(SSCommand4, &QPushButton::clicked, this, &ItemEdit::SSCommand4_Click);
    connectHandler(SSCommand6, &QPushButton::clicked, this, &ItemEdit::SSCommand6_Click);
    connectHandler(SSCommand7, &QPushButton::clicked, this, &ItemEdit::SSCommand7_Click);
    connectHandler(SSCommand8, &QPushButton::clicked, this, &ItemEdit::SSCommand8_Click);
    connectHandler(HelpMenu, &QAction::triggered, this, &ItemEdit::HelpMenu_Click);
}

}  // namespace ordavin
