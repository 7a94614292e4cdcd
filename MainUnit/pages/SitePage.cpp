// The Site tab. Every edit goes through the site's one JSON validator and the rules with the
// wall, so the tab refuses exactly what a --site file or a project file's block would; the
// tab says why in words, naming the value as the tab shows it, and keeps the last good value.
#include "SitePage.h"

#include "site_json.h"
#include "site_pressure.h"
#include "typed_units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using ojson = nlohmann::ordered_json;

// The order matches the layer table's columns, so LayerCellChanged looks up a key by column number
// and ShowSite fills each column from the key at its position.
const char* const LayerKeys[] = {"top", "gamma", "gamma_sat", "phi", "c", "label"};
// The order is the order of SurchargeKindCaptions in each row's combo, and the surcharge Kind
// enum, cast to int, indexes it to get the kind's JSON name.
const char* const SurchargeKinds[] = {"strip", "line", "point"};
// The kinds as the list offers them, with the load each one carries.
const char* const SurchargeKindCaptions[] = {"strip, q (psf)", "line, Q (kips/ft)", "point, P (kips)"};

// The load, offset and width keys of a surcharge kind; the width only for strips.
const char* LoadKey(const std::string& kind) { return kind == "strip" ? "q" : kind == "line" ? "Q" : "P"; }
// A strip's offset is "a" and any other kind's is "x"; in LoadKey, any kind that is neither strip
// nor line gets "P".
const char* OffsetKey(const std::string& kind) { return kind == "strip" ? "a" : "x"; }

QString NumberText(double value) {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 12);
}

// A null reads as empty text, which the editors show as empty or as their placeholder; anything
// that is not null, a string or a boolean is read as a number.
QString TextOf(const ojson& v) {
    if (v.is_null()) return {};
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return NumberText(v.get<double>());
}

// A value with its unit, for a message: "12 ft", "30 deg", "1.2".
QString WithUnit(double value, const QString& unit) {
    return unit.isEmpty() ? NumberText(value) : NumberText(value) + QLatin1Char(' ') + unit;
}

// A typed number, in the user's locale or in C form.
std::optional<double> ParseNumber(const QString& text) {
    // The system locale is tried first so a locale's own decimal sign is taken, then the C locale
    // so a point decimal still reads; both times the text is trimmed, and an infinite or NaN
    // result counts as no number.
    bool ok = false;
    const double v = QLocale::system().toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(v)) return v;
    const double c = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(c)) return c;
    return std::nullopt;
}

// Why a typed value cannot be taken, in words, without the value's name.
struct tRefusal {
    // Thrown by ReadValue and LayerCellChanged, caught in Edit, whose refusal puts the value's
    // name in front and the kept value after.
    QString Why;
};

// Shows a cell's text, reusing its item: a cell is shown again from inside the table's own
// change signal, where its item must not be replaced.
void SetCell(QTableWidget* table, int row, int column, const QString& text, bool editable = true) {
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
    // Flags are set both ways, so one cell can change between editable and read-only, as a load's
    // b cell does when its kind changes away from strip.
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    // Read-only cells are drawn grey, editable ones black, so the wall's own values in the layer
    // table read as not editable here.
    item->setForeground(editable ? QColor(Qt::black) : QColor(96, 96, 96));
}

// Each column as wide as its header and cells need, the last one taking the rest: every
// header reads whole.
void FitColumns(QTableWidget* table) {
    QHeaderView* header = table->horizontalHeader();
    // Every column but the last; the last stretches instead.
    for (int c = 0; c + 1 < table->columnCount(); ++c)
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignCenter);
}

// The table row of a path: "layers[].top" for "layers[0].top".
std::string RowName(const std::string& path) {
    // Each bracketed index becomes "[]", so every layer or load finds the one property entry their
    // rows share; a path with no index comes back unchanged.
    static const QRegularExpression index(QStringLiteral("\\[\\d+\\]"));
    return QString::fromStdString(path).replace(index, QStringLiteral("[]")).toStdString();
}

// The JSON value at a path of the site's JSON ("layers[0].top", "water.front", "p_min").
const ojson* At(const ojson& j, const std::string& path) {
    // A path is a name, at most one [index] and at most one .key; "layers[0].top" captures
    // "layers", "0" and "top", and any deeper path fails to match and gives nullptr.
    static const QRegularExpression part(QStringLiteral("^(\\w+)(?:\\[(\\d+)\\])?(?:\\.(\\w+))?$"));
    const auto m = part.match(QString::fromStdString(path));
    if (!m.hasMatch()) return nullptr;
    const std::string first = m.captured(1).toStdString();
    // Each step checks that the key or index exists before indexing, since a const JSON value must
    // not be indexed by a missing key.
    if (!j.contains(first)) return nullptr;
    const ojson* v = &j[first];
    if (m.capturedLength(2)) {
        const std::size_t i = m.captured(2).toULongLong();
        // A value that is not an array, or an index past its end, gives nullptr rather than an
        // element.
        if (!v->is_array() || i >= v->size()) return nullptr;
        v = &(*v)[i];
    }
    if (m.capturedLength(3)) {
        const std::string key = m.captured(3).toStdString();
        if (!v->is_object() || !v->contains(key)) return nullptr;
        v = &(*v)[key];
    }
    return v;
}

// Every path in a message of the validator put in words, lower case: "layers[1].top 18" reads
// "layer 3 top 18".
QString PathsInWords(QString text) {
    // Matches indexed layer or load paths, with or without a field, and dotted top_layer, water,
    // settings and efp paths.
    static const QRegularExpression path(QStringLiteral(
        "(?:layers|surcharges)\\[\\d+\\](?:\\.\\w+)?|(?:top_layer|water|settings|efp)\\.\\w+"));
    QString out;
    qsizetype from = 0;
    // The text is rebuilt piece by piece: the text before each match is copied, then the match is
    // replaced by its words.
    for (auto it = path.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        QString words = SitePathInWords(m.captured().toStdString());
        // The first letter is lowered because the path now stands inside a sentence.
        if (!words.isEmpty()) words[0] = words[0].toLower();
        out += words;
        from = m.capturedEnd();
    }
    // The text after the last match is appended; a message with no paths comes back as it was.
    return out + text.mid(from);
}

// A validator's message without its leading path, its paths in words.
QString ReasonOf(const std::string& message) {
    QString text = QString::fromStdString(message);
    // The validator's leading "path: " is dropped because the caller puts the value's own name in
    // front; "layers[1].top: must be ..." becomes "must be ...".
    static const QRegularExpression lead(QStringLiteral("^[\\w\\[\\]\\.]+: "));
    text.remove(lead);
    return PathsInWords(text);
}

} // namespace

QString SitePathInWords(const std::string& path) {
    // Only indexed layer and load paths match here; every other path falls through to the literal
    // cases below.
    static const QRegularExpression listed(QStringLiteral("^(layers|surcharges)\\[(\\d+)\\](?:\\.(\\w+))?$"));
    const auto m = listed.match(QString::fromStdString(path));
    if (m.hasMatch()) {
        const bool layer = m.captured(1) == QLatin1String("layers");
        // The tab's rows: the wall's own soil is layer 1, the site's first layer is layer 2.
        const int number = m.captured(2).toInt() + (layer ? 2 : 1);
        QString words = QStringLiteral("%1 %2").arg(layer ? QStringLiteral("Layer") : QStringLiteral("Load")).arg(number);
        if (m.capturedLength(3)) {
            const std::string key = m.captured(3).toStdString();
            // The caption comes from the property entry the whole list shares ("layers[].top"); a
            // key with no entry is shown by its raw name.
            const tSiteInputProperty* row = FindSiteInputProperty(m.captured(1).toStdString() + "[]." + key);
            QString caption = row ? QString::fromUtf8(row->Caption) : QString::fromStdString(key);
            // "Top" and "Label" are lowered so the name reads "Layer 2 top"; other captions stay
            // as written.
            if (caption == QLatin1String("Top") || caption == QLatin1String("Label")) caption = caption.toLower();
            words += QLatin1Char(' ') + caption;
        }
        return words;
    }
    if (path == "layers") return QStringLiteral("Layers");
    if (path == "surcharges") return QStringLiteral("Loads");
    // The top layer's two editable values are named "Layer 1", as the first row of the layer
    // table.
    if (path == "top_layer.gamma_sat") return QStringLiteral("Layer 1 gamma_sat");
    if (path == "top_layer.c") return QStringLiteral("Layer 1 c");
    // Any other path takes its property's caption, and failing that the raw path.
    if (const tSiteInputProperty* row = FindSiteInputProperty(path)) return QString::fromUtf8(row->Caption);
    return QString::fromStdString(path);
}

// Three rule breaks are told with the values involved: the water in front, a layer's phi against
// Beta, and a layer top against the one above. Any other break uses the validator's own message,
// without its leading path.
QString SiteRuleInWords(const tSiteRuleBreak& rule, const tSiteWall& wall, const tSite& site) {
    const QString name = SitePathInWords(rule.Path);
    static const QRegularExpression layerPath(QStringLiteral("^layers\\[(\\d+)\\]\\.(top|phi)$"));
    const auto m = layerPath.match(QString::fromStdString(rule.Path));
    // Only when a front water level is set and is shallower than H: a front level of 8 with H = 12
    // reads "8 ft is above the excavation line, H = 12 ft".
    if (rule.Path == "water.front" && site.WaterFront && *site.WaterFront < wall.H)
        return name + QStringLiteral(": %1 is above the excavation line, H = %2 (the water in "
                                     "front lies at least H deep)")
                          .arg(WithUnit(*site.WaterFront, QStringLiteral("ft")),
                               WithUnit(wall.H, QStringLiteral("ft")));
    if (m.hasMatch()) {
        const std::size_t i = m.captured(1).toULongLong();
        // The index is checked against the layer count before use; Beta 30 with a layer phi of 28
        // is told as "28 deg is below the backfill slope, Beta = 30 deg".
        if (i < site.Layers.size() && m.captured(2) == QLatin1String("phi") && wall.Beta > site.Layers[i].Phi)
            return name + QStringLiteral(": %1 is below the backfill slope, Beta = %2, so the layer "
                                         "has no active pressure")
                              .arg(WithUnit(site.Layers[i].Phi, QStringLiteral("deg")),
                                   WithUnit(wall.Beta, QStringLiteral("deg")));
        // From the second site layer down; "layer %2" is i + 1, which in the tab's numbering
        // (index + 2) is the layer above, so i = 1 is layer 3 compared with layer 2.
        if (i > 0 && i < site.Layers.size() && m.captured(2) == QLatin1String("top") &&
            !(site.Layers[i].Top > site.Layers[i - 1].Top))
            return name + QStringLiteral(": %1 is not below layer %2's top of %3 (layer tops "
                                         "increase downward)")
                              .arg(WithUnit(site.Layers[i].Top, QStringLiteral("ft")))
                              .arg(i + 1)
                              .arg(WithUnit(site.Layers[i - 1].Top, QStringLiteral("ft")));
    }
    // Every other break keeps the validator's wording, with the paths inside it put in words.
    return name + QStringLiteral(": ") + ReasonOf(rule.Message);
}

TSitePage::TSitePage(QWidget* parent) : QWidget(parent) {
    // One small fixed font for the whole tab; every child widget inherits it.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    // Inputs beside the pressure diagram above, the window's site analysis below: at the
    // window's designed size every part shows at once; the splitters let the designer give
    // one more room, and the window keeps where they were left.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    splSite = new QSplitter(Qt::Vertical);
    splSite->setObjectName(QStringLiteral("splSite"));
    // Neither pane can be dragged shut; the object names give the window a stable name to keep
    // each splitter's position under.
    splSite->setChildrenCollapsible(false);
    outer->addWidget(splSite);
    splSiteTop = new QSplitter(Qt::Horizontal);
    splSiteTop->setObjectName(QStringLiteral("splSiteTop"));
    splSiteTop->setChildrenCollapsible(false);
    splSite->addWidget(splSiteTop);

    // The inputs scroll as one column (status, layers, water and loads, settings), and the column
    // follows the scroll area's width.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("sbSite_Inputs"));
    scroll->setWidgetResizable(true);
    auto* inputs = new QWidget;
    auto* column = new QVBoxLayout(inputs);
    column->setContentsMargins(2, 2, 2, 2);
    // The status line holds either the last refusal or the first rule the site breaks; it can be
    // selected so the message can be copied.
    lbSite_Status = new QLabel;
    lbSite_Status->setObjectName(QStringLiteral("lbSite_Status"));
    lbSite_Status->setWordWrap(true);
    lbSite_Status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(lbSite_Status);
    column->addWidget(BuildLayers());
    column->addWidget(BuildWaterAndLoads());
    column->addWidget(BuildSettings());
    // The stretch keeps the groups packed at the top when there is spare height.
    column->addStretch();
    scroll->setWidget(inputs);
    scroll->setMinimumWidth(200);
    splSiteTop->addWidget(scroll);

    auto* diagramColumn = new QWidget;
    auto* diagramLayout = new QVBoxLayout(diagramColumn);
    diagramLayout->setContentsMargins(0, 0, 0, 0);
    imgSite_Pressures = new TSitePressureDiagram;
    imgSite_Pressures->setObjectName(QStringLiteral("imgSite_Pressures"));
    diagramLayout->addWidget(imgSite_Pressures, 1);
    auto* diagramButtons = new QHBoxLayout;
    btnSite_Pressures = new QPushButton(QStringLiteral("Pressures..."));
    btnSite_Pressures->setObjectName(QStringLiteral("btnSite_Pressures"));
    btnSite_Pressures->setToolTip(QStringLiteral("The pressures at every breakpoint, both sides, as a table "
                                                 "to copy or save as CSV"));
    // The button only forwards its click as PressuresRequested; the page builds no table itself.
    connect(btnSite_Pressures, &QPushButton::clicked, this, &TSitePage::PressuresRequested);
    diagramButtons->addStretch();
    diagramButtons->addWidget(btnSite_Pressures);
    diagramLayout->addLayout(diagramButtons);
    splSiteTop->addWidget(diagramColumn);
    // On a resize the inputs get 11 parts of the width to the diagram's 9.
    splSiteTop->setStretchFactor(0, 11);
    splSiteTop->setStretchFactor(1, 9);
    // Fills every widget from the still-default wall and site; it needs all three Build calls done
    // first, since it touches every table and editor.
    ShowSite();
}

TSitePage::~TSitePage() = default;

// The results widget becomes the lower pane of the vertical splitter, sized 3 to 2 against the
// inputs and diagram; each call adds another pane.
void TSitePage::AddResults(QWidget* results) {
    splSite->addWidget(results);
    splSite->setStretchFactor(0, 3);
    splSite->setStretchFactor(1, 2);
}

QWidget* TSitePage::BuildLayers() {
    auto* box = new QGroupBox(QStringLiteral("Layers"));
    box->setObjectName(QStringLiteral("gbSite_Layers"));
    auto* layout = new QVBoxLayout(box);
    // Six columns, in the order of LayerKeys.
    tblSite_Layers = new QTableWidget(0, 6);
    tblSite_Layers->setObjectName(QStringLiteral("tblSite_Layers"));
    tblSite_Layers->setHorizontalHeaderLabels(
        {QStringLiteral("Top\n(ft)"), QStringLiteral("gamma\n(pcf)"), QStringLiteral("gamma_sat\n(pcf)"),
         QStringLiteral("phi\n(deg)"), QStringLiteral("c\n(psf)"), QStringLiteral("Label")});
    FitColumns(tblSite_Layers);
    tblSite_Layers->verticalHeader()->setVisible(false);
    tblSite_Layers->setMinimumHeight(120);
    // cellChanged also fires while ShowSite fills the cells; LayerCellChanged drops those through
    // Updating.
    connect(tblSite_Layers, &QTableWidget::cellChanged, this, &TSitePage::LayerCellChanged);
    layout->addWidget(tblSite_Layers);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add layer"));
    add->setObjectName(QStringLiteral("btnSite_AddLayer"));
    auto* remove = new QPushButton(QStringLiteral("Remove layer"));
    remove->setObjectName(QStringLiteral("btnSite_RemoveLayer"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] {
        // The target is the list itself with no unit, so a refusal is named "Layers" and keeps no
        // single value.
        Edit({"layers", {}}, [this](ojson& j) {
            // The first site layer starts at half of H rounded down (H 15 gives 7), and each later
            // one 5 ft below the last (a last top of 12 gives 17); only its top is written, and
            // Edit refuses the entry if the validator does not take it so.
            const double top = FSite.Layers.empty() ? std::floor(FWall.H / 2)
                                                    : FSite.Layers.back().Top + 5;
            j["layers"].push_back({{"top", top}});
        });
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = tblSite_Layers->currentRow();
        // Row 0 is the wall's own soil and cannot be removed: a selected row n of 1 or more
        // removes site layer n - 1, while row 0 or no selection removes the last layer, and with
        // no site layers nothing happens.
        const int index = row >= 1 ? row - 1 : int(FSite.Layers.size()) - 1;
        if (index < 0) return;
        Edit({"layers", {}}, [index](ojson& j) { j["layers"].erase(std::size_t(index)); });
    });
    return box;
}

QWidget* TSitePage::BuildWaterAndLoads() {
    auto* box = new QGroupBox(QStringLiteral("Groundwater and surcharge loads"));
    box->setObjectName(QStringLiteral("gbSite_Loads"));
    auto* layout = new QVBoxLayout(box);
    auto* water = new QFormLayout;
    water->setRowWrapPolicy(QFormLayout::WrapLongRows);
    // Builds one water editor; the connection copies the key, the property row and the path, so it
    // does not depend on this lambda's frame.
    const auto waterEdit = [&](const char* name, const char* key) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(QStringLiteral("none"));
        const std::string path = std::string("water.") + key;
        const tSiteInputProperty* row = FindSiteInputProperty(path);
        edit->setToolTip(QString::fromUtf8(row->Meaning) + QStringLiteral("; a length may be typed with "
                                                                          "its unit (\"30 in\")"));
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, key, row, path] {
            // A change made while the page is being redisplayed is not taken as an edit.
            if (Updating) return;
            // Empty text is whatever ReadValue makes of it for this row's kind; an Optional or
            // Follows row stores null, which shows again as the "none" placeholder.
            Edit({path, QString::fromUtf8(row->Unit)},
                 [&](ojson& j) { j["water"][key] = ReadValue(edit->text(), *row); });
        });
        water->addRow(QString::fromUtf8(row->Caption) + QStringLiteral(" (ft)"), edit);
        return edit;
    };
    eSite_WaterBehind = waterEdit("eSite_WaterBehind", "behind");
    eSite_WaterFront = waterEdit("eSite_WaterFront", "front");
    layout->addLayout(water);

    // Kind combo, load, offset, b and label; what the load and offset cells hold depends on the
    // row's kind.
    tblSite_Surcharges = new QTableWidget(0, 5);
    tblSite_Surcharges->setObjectName(QStringLiteral("tblSite_Surcharges"));
    tblSite_Surcharges->setHorizontalHeaderLabels(
        {QStringLiteral("Kind"), QStringLiteral("Load"), QStringLiteral("a or x\n(ft)"),
         QStringLiteral("b\n(ft)"), QStringLiteral("Label")});
    tblSite_Surcharges->horizontalHeaderItem(1)->setToolTip(
        QStringLiteral("q psf for a strip, Q kips/ft for a line load, P kips for a point load"));
    FitColumns(tblSite_Surcharges);
    tblSite_Surcharges->verticalHeader()->setVisible(false);
    tblSite_Surcharges->setMinimumHeight(100);
    connect(tblSite_Surcharges, &QTableWidget::cellChanged, this, &TSitePage::SurchargeCellChanged);
    layout->addWidget(tblSite_Surcharges);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Add load"));
    add->setObjectName(QStringLiteral("btnSite_AddSurcharge"));
    auto* remove = new QPushButton(QStringLiteral("Remove load"));
    remove->setObjectName(QStringLiteral("btnSite_RemoveSurcharge"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] {
        Edit({"surcharges", {}}, [](ojson& j) {
            // A new load is a strip of q = 100 psf starting at the wall face (a = 0), 5 ft wide.
            j["surcharges"].push_back({{"kind", "strip"}, {"q", 100}, {"a", 0}, {"b", 5}});
        });
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = tblSite_Surcharges->currentRow();
        // Load rows match the list one for one; with no selection the last load is removed, and
        // with no loads nothing happens.
        const int index = row >= 0 ? row : int(FSite.Surcharges.size()) - 1;
        if (index < 0) return;
        Edit({"surcharges", {}}, [index](ojson& j) { j["surcharges"].erase(std::size_t(index)); });
    });
    return box;
}

QWidget* TSitePage::BuildSettings() {
    auto* box = new QGroupBox(QStringLiteral("Minimum surcharge, report pressures and analysis settings"));
    box->setObjectName(QStringLiteral("gbSite_Settings"));
    auto* form = new QFormLayout(box);
    // A caption and its editor on one line where both fit, else the editor below its caption:
    // no editor is ever cut off.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The settings group is built from the property table; names with '[' and the top_layer and
    // water rows are skipped because the tables and water editors above show them.
    for (const tSiteInputProperty& row : SiteInputProperties()) {
        const std::string name = row.Name;
        if (name.find('[') != std::string::npos || name.starts_with("top_layer.") ||
            name.starts_with("water."))
            continue;
        // One entry per row, keeping its name and one widget chosen by the row's kind; ShowSite
        // checks each pointer to know which widget to fill.
        tSettingEditor editor{row.Name};
        QWidget* widget = nullptr;
        const QString object = QStringLiteral("eSite_") + QString::fromStdString(name).replace(QLatin1Char('.'), QLatin1Char('_'));
        const auto dot = name.find('.');
        // Writes a value at a one- or two-part name: "p_min" sets j["p_min"], "settings.arching"
        // sets j["settings"]["arching"]; it captures by value, so it outlives the loop.
        const auto set = [name, dot](ojson& j, const ojson& value) {
            if (dot == std::string::npos)
                j[name] = value;
            else
                j[name.substr(0, dot)][name.substr(dot + 1)] = value;
        };
        const tTarget target{name, QString::fromUtf8(row.Unit)};
        if (row.Kind == tSiteValueKind::Switch) {
            editor.Switch = new QCheckBox;
            // toggled fires too when ShowSite calls setChecked, and the Updating check drops that.
            connect(editor.Switch, &QCheckBox::toggled, this, [this, set, target](bool on) {
                if (Updating) return;
                Edit(target, [&](ojson& j) { set(j, on); });
            });
            widget = editor.Switch;
        } else if (row.Kind == tSiteValueKind::Choice) {
            editor.Choice = new QComboBox;
            for (const QString& choice : QString::fromUtf8(row.Choices).split(QLatin1Char('|')))
                editor.Choice->addItem(choice);
            // activated fires only on the user's choice, so ShowSite's setCurrentText makes no
            // edit; the chosen text is stored as it is.
            connect(editor.Choice, &QComboBox::activated, this, [this, set, target, c = editor.Choice] {
                if (Updating) return;
                Edit(target, [&](ojson& j) { set(j, c->currentText().toStdString()); });
            });
            widget = editor.Choice;
        } else {
            editor.Edit = new QLineEdit;
            editor.Edit->setPlaceholderText(QString::fromUtf8(row.DefaultText));
            editor.Edit->setMinimumWidth(60);
            // The lambda keeps a pointer to the property row and reads it again at each edit to
            // parse and bound the typed text.
            connect(editor.Edit, &QLineEdit::editingFinished, this, [this, set, target, r = &row, e = editor.Edit] {
                if (Updating) return;
                Edit(target, [&](ojson& j) { set(j, ReadValue(e->text(), *r)); });
            });
            widget = editor.Edit;
        }
        widget->setObjectName(object);
        widget->setToolTip(QString::fromUtf8(row.Meaning));
        QString caption = QString::fromUtf8(row.Caption);
        // The unit joins the caption only when the row has one.
        if (*row.Unit) caption += QStringLiteral(" (") + QString::fromUtf8(row.Unit) + QStringLiteral(")");
        auto* label = new QLabel(caption);
        label->setWordWrap(true);
        form->addRow(label, widget);
        // Settings keeps the form's order; ShowSite fills each entry from the site.
        Settings.push_back(editor);
    }
    return box;
}

// Both wall and site are replaced without any check; the status line then shows any rule the new
// pair breaks.
void TSitePage::SetDesign(const tSiteWall& wall, const tSite& site) {
    FWall = wall;
    FSite = site;
    ShowSite();
    ShowStatus();
}

// Only the first break is told; an empty string means the site breaks no rule with this wall.
QString TSitePage::RuleBreak() const {
    const std::vector<tSiteRuleBreak> breaks = SiteRuleBreaks(FWall, FSite);
    return breaks.empty() ? QString() : SiteRuleInWords(breaks.front(), FWall, FSite);
}

// Turns typed text into the JSON value for one row or throws a tRefusal. It checks in this order:
// text and choice kinds, the keyword forms of three settings, empty text, the number and any unit,
// then the row's bounds.
ojson TSitePage::ReadValue(const QString& typed, const tSiteInputProperty& row) {
    const QString text = typed.trimmed();
    const std::string name = row.Name;
    const QString unit = QString::fromUtf8(row.Unit);
    // Free text is kept as typed, spaces included; a choice is trimmed.
    if (row.Kind == tSiteValueKind::Text) return typed.toStdString();
    if (row.Kind == tSiteValueKind::Choice) return text.toStdString();
    // Empty text or "auto" stores the string "auto", which ShowSite shows again as an empty
    // editor.
    if (name == "settings.arching" && (text.isEmpty() || text == QStringLiteral("auto")))
        return "auto";
    // These two limits may be given as text starting with 'H' or 'l'; such text goes to the
    // validator as a string, unchecked here.
    if (name == "settings.deflection_limit" && text.startsWith(QLatin1Char('H')))
        return text.toStdString();
    if (name == "settings.lagging_deflection_limit" && text.startsWith(QLatin1Char('l')))
        return text.toStdString();
    if (text.isEmpty()) {
        // Only rows that may be absent take empty text, as null; any other row refuses it.
        if (row.Kind == tSiteValueKind::Optional || row.Kind == tSiteValueKind::Follows)
            return nullptr;
        throw tRefusal{QStringLiteral("needs a number")};
    }
    // A number, perhaps with a unit: a length converts to the row's unit.
    const tTypedUnit split = SplitTypedUnit(text.toStdString());
    const auto number = ParseNumber(QString::fromStdString(split.Number));
    if (!number) throw tRefusal{QStringLiteral("\"%1\" is not a number").arg(text)};
    double value = *number;
    if (!split.Unit.empty()) {
        const auto converted = ConvertTypedUnit(value, split.Unit, row.Unit);
        // Three refusals: a unit with no known quantity, a row with no quantity to convert to, and
        // a unit of the wrong quantity.
        if (!converted) {
            const QString typedUnit = QString::fromStdString(split.Unit);
            const std::string quantity = QuantityOfUnit(split.Unit);
            const std::string wanted = QuantityOfUnit(row.Unit);
            if (quantity.empty())
                throw tRefusal{QStringLiteral("\"%1\": %2 is not a unit Kestrow knows").arg(text, typedUnit)};
            throw tRefusal{wanted.empty()
                               ? QStringLiteral("\"%1\": %2 is not %3").arg(text, typedUnit, unit.isEmpty() ? QStringLiteral("a plain number") : unit)
                               : QStringLiteral("\"%1\": %2 is %3, not %4")
                                     .arg(text, typedUnit, QString::fromStdString(quantity),
                                          QString::fromStdString(wanted))};
        }
        value = *converted;
        // A notice is kept only when the typed unit differs from the row's, ignoring case: "30 in"
        // records "30 in taken as 2.5 ft", while "12 ft" on a row in ft records nothing.
        if (QString::fromStdString(split.Unit).compare(unit, Qt::CaseInsensitive) != 0)
            Converted = QStringLiteral("%1 taken as %2").arg(text, WithUnit(value, unit));
    }
    // The row's bounds, said with the unit; a row that takes 0 besides them (a strip at the
    // wall face) takes it here too.
    if (row.ZeroAllowed && value == 0) return value;
    if (row.ZeroAllowed && value < row.Min)
        throw tRefusal{QStringLiteral("%1 is neither 0 (at the wall face) nor at least %2")
                           .arg(WithUnit(value, unit), WithUnit(row.Min, unit))};
    // An exclusive least must be passed, so a value equal to Min is refused; an inclusive one only
    // refuses values below it.
    if (row.MinExclusive ? !(value > row.Min) : value < row.Min)
        throw tRefusal{row.MinExclusive
                           ? QStringLiteral("%1 must be above %2").arg(WithUnit(value, unit), WithUnit(row.Min, unit))
                           : QStringLiteral("%1 is below the least, %2").arg(WithUnit(value, unit), WithUnit(row.Min, unit))};
    // The largest value is itself allowed.
    if (value > row.Max)
        throw tRefusal{QStringLiteral("%1 is above the largest, %2").arg(WithUnit(value, unit), WithUnit(row.Max, unit))};
    return value;
}

// Every change on the tab comes through here. The site is copied as JSON, the change is applied,
// and the result is read back through SiteFromJson and the rules with the wall. Only if all of
// these take it does it become FSite.
void TSitePage::Edit(const tTarget& target, const std::function<void(ojson&)>& change) {
    Converted.clear();
    // FSite stays untouched until the very end, so a refusal leaves the last good site, and before
    // still holds the value to report as kept.
    const ojson before = SiteToJson(FSite);
    // What the refused value leaves: the value as it stood, with its unit, or in words.
    const auto refuse = [&](const QString& why) {
        QString kept;
        // What is kept: a number with its unit; a null as the row's default text if it follows the
        // wall, else "none"; a string or boolean as text. An absent path, array or object adds no
        // "kept" part.
        if (const ojson* v = At(before, target.Path)) {
            const tSiteInputProperty* row = FindSiteInputProperty(RowName(target.Path));
            if (v->is_number())
                kept = WithUnit(v->get<double>(), target.Unit);
            else if (v->is_null())
                kept = row && row->FollowsWall ? QString::fromUtf8(row->DefaultText)
                                               : QStringLiteral("none");
            else if (v->is_string() || v->is_boolean())
                kept = TextOf(*v);
        }
        QString text = SitePathInWords(target.Path) + QStringLiteral(": ") + why;
        if (!kept.isEmpty()) text += QStringLiteral("; kept ") + kept;
        // Redisplaying puts the kept value back in the widget in place of the refused text.
        ShowSite();
        ShowStatus(text);
        emit Notice(text);
    };
    try {
        ojson j = before;
        change(j);
        // The ordered copy goes through text into a plain JSON value for SiteFromJson, which
        // throws ESiteError on anything the validator refuses.
        const tSite candidate = SiteFromJson(nlohmann::json::parse(j.dump()));
        // A rule with another value that the edit breaks (the water in front above H, a layer
        // top beyond the next) is refused at entry like a value out of its bounds; a rule that
        // was broken before (by a wall edit) does not stop an edit of another value, but the
        // value that breaks it takes only a value that mends it.
        const std::vector<tSiteRuleBreak> was = SiteRuleBreaks(FWall, FSite);
        // Breaks that already stood before this edit, on values other than the one edited, are
        // passed over; the first break left refuses the edit.
        for (const tSiteRuleBreak& b : SiteRuleBreaks(FWall, candidate)) {
            const bool old = b.Path != target.Path &&
                             std::any_of(was.begin(), was.end(),
                                         [&](const tSiteRuleBreak& w) { return w.Path == b.Path; });
            if (old) continue;
            const QString words = SiteRuleInWords(b, FWall, candidate);
            const QString name = SitePathInWords(b.Path);
            // Said of the value edited; a rule that names another value names it.
            return refuse(b.Path == target.Path ? words.mid(name.size() + 2) : words);
        }
        // An edit that changes nothing raises no SiteEdited but still redisplays, so typed text
        // such as "5.0" shows again as "5".
        if (candidate == FSite) {
            ShowSite();
            ShowStatus();
            return;
        }
        FSite = candidate;
        ShowSite();
        ShowStatus();
        // The unit notice goes out only for an edit that was taken.
        if (!Converted.isEmpty()) emit Notice(SitePathInWords(target.Path) + QStringLiteral(": ") + Converted);
        emit SiteEdited();
    } catch (const tRefusal& r) {
        // A tRefusal comes from ReadValue or the layer-top check; an ESiteError comes from the
        // validator, whose message loses its leading path.
        refuse(r.Why);
    } catch (const ESiteError& e) {
        refuse(ReasonOf(e.what()));
    }
}

void TSitePage::LayerCellChanged(int row, int column) {
    if (Updating) return;
    // Only columns 2 and 4 of row 0 are editable, so any column of row 0 other than 2 is taken as
    // c.
    const QString text = tblSite_Layers->item(row, column)->text();
    if (row == 0) {
        const char* key = column == 2 ? "gamma_sat" : "c";
        const std::string path = std::string("top_layer.") + key;
        const tSiteInputProperty* property = FindSiteInputProperty(path);
        Edit({path, QString::fromUtf8(property->Unit)},
             [&](ojson& j) { j["top_layer"][key] = ReadValue(text, *property); });
        return;
    }
    // Table row n of 1 or more is site layer n - 1.
    const std::size_t index = std::size_t(row - 1);
    const char* key = LayerKeys[column];
    const std::string path = "layers[" + std::to_string(index) + "]." + key;
    const tSiteInputProperty* property = FindSiteInputProperty(std::string("layers[].") + key);
    Edit({path, QString::fromUtf8(property->Unit)}, [&](ojson& j) {
        const ojson value = ReadValue(text, *property);
        // A top must lie between its neighbours' tops: said against the neighbour it passes.
        if (column == 0) {
            const double top = value.get<double>();
            const int number = int(index) + 2;
            if (index + 1 < FSite.Layers.size() && top >= FSite.Layers[index + 1].Top)
                throw tRefusal{QStringLiteral("%1 is %2 layer %3's top of %4")
                                   .arg(WithUnit(top, QStringLiteral("ft")),
                                        top > FSite.Layers[index + 1].Top ? QStringLiteral("below")
                                                                          : QStringLiteral("at"))
                                   .arg(number + 1)
                                   .arg(WithUnit(FSite.Layers[index + 1].Top, QStringLiteral("ft")))};
            // Moving the same top to 4 reads "4 ft is above layer 2's top of 5 ft"; an equal top
            // reads "at", and the first site layer has no upper neighbour checked here.
            if (index > 0 && top <= FSite.Layers[index - 1].Top)
                throw tRefusal{QStringLiteral("%1 is %2 layer %3's top of %4")
                                   .arg(WithUnit(top, QStringLiteral("ft")),
                                        top < FSite.Layers[index - 1].Top ? QStringLiteral("above")
                                                                          : QStringLiteral("at"))
                                   .arg(number - 1)
                                   .arg(WithUnit(FSite.Layers[index - 1].Top, QStringLiteral("ft")))};
        }
        // The value is written at the edited layer and key only once both checks pass.
        j["layers"][index][key] = value;
    });
}

void TSitePage::SurchargeCellChanged(int row, int column) {
    // Column 0 holds the kind combo, whose item is empty and read-only; a kind change comes
    // through the combo instead.
    if (Updating || column == 0) return;
    const std::size_t index = std::size_t(row);
    const std::string kind = SurchargeKinds[int(FSite.Surcharges[index].Kind)];
    // The key follows the load's current kind: column 1 is q, Q or P, column 2 is a or x, column 3
    // is b and column 4 is label.
    const char* key = column == 1 ? LoadKey(kind) : column == 2 ? OffsetKey(kind) : column == 3 ? "b" : "label";
    const std::string path = "surcharges[" + std::to_string(index) + "]." + key;
    const tSiteInputProperty* property = FindSiteInputProperty(std::string("surcharges[].") + key);
    const QString text = tblSite_Surcharges->item(row, column)->text();
    Edit({path, QString::fromUtf8(property->Unit)},
         [&](ojson& j) { j["surcharges"][index][key] = ReadValue(text, *property); });
}

// Rebuilds every widget from FSite and FWall. Updating is set throughout, so the signals raised by
// filling cells, boxes and editors make no edits.
void TSitePage::ShowSite() {
    Updating = true;
    // Cells are filled from the JSON form, so each shows what the site would write, and a null
    // shows as empty.
    const ojson j = SiteToJson(FSite);

    // One row more than the site layers: row 0 is the wall's own soil.
    tblSite_Layers->setRowCount(int(FSite.Layers.size()) + 1);
    // Row 0's top, gamma and phi come from the wall and are read-only; only its gamma_sat and c
    // can be edited here.
    SetCell(tblSite_Layers, 0, 0, QStringLiteral("0"), false);
    SetCell(tblSite_Layers, 0, 1, NumberText(FWall.Gamma), false);
    SetCell(tblSite_Layers, 0, 2, TextOf(j["top_layer"]["gamma_sat"]));
    tblSite_Layers->item(0, 2)->setToolTip(QStringLiteral("Empty: the Gamma of the Parameters tab"));
    SetCell(tblSite_Layers, 0, 3, NumberText(FWall.Phi), false);
    SetCell(tblSite_Layers, 0, 4, TextOf(j["top_layer"]["c"]));
    SetCell(tblSite_Layers, 0, 5, QStringLiteral("top layer (Phi and Gamma from the Parameters tab)"), false);
    // Site layer i is shown in row i + 1.
    for (std::size_t i = 0; i < FSite.Layers.size(); ++i)
        for (int c = 0; c < 6; ++c)
            SetCell(tblSite_Layers, int(i) + 1, c, TextOf(j["layers"][i][LayerKeys[c]]));

    eSite_WaterBehind->setText(TextOf(j["water"]["behind"]));
    eSite_WaterFront->setText(TextOf(j["water"]["front"]));

    // Shrinking the row count drops the removed rows with their combos; the rows that remain keep
    // theirs.
    tblSite_Surcharges->setRowCount(int(FSite.Surcharges.size()));
    for (std::size_t i = 0; i < FSite.Surcharges.size(); ++i) {
        const ojson& s = j["surcharges"][i];
        const std::string kind = s["kind"].get<std::string>();
        // Each row's combo is made once and then reused; its lambda holds its row index, so it
        // always edits the load in that row.
        auto* combo = qobject_cast<QComboBox*>(tblSite_Surcharges->cellWidget(int(i), 0));
        if (!combo) {
            combo = new QComboBox;
            for (const char* k : SurchargeKindCaptions) combo->addItem(QString::fromLatin1(k));
            connect(combo, &QComboBox::activated, this, [this, i, combo] {
                if (Updating) return;
                // The index is clamped to 0 to 2, so the lookup stays inside SurchargeKinds.
                const std::string to = SurchargeKinds[std::clamp(combo->currentIndex(), 0, 2)];
                // A new kind starts from its own defaults: a strip's 100 psf is no line load
                // of 100 kips/ft. Only the label stays.
                Edit({"surcharges[" + std::to_string(i) + "].kind", {}}, [&](ojson& jj) {
                    const ojson old = jj["surcharges"][i];
                    // The same kind again leaves the JSON as it was, so Edit finds no change and
                    // only redisplays.
                    if (old["kind"].get<std::string>() == to) return;
                    ojson now = {{"kind", to}};
                    const auto fallback = [](const std::string& key) {
                        // Each key of the new kind takes the default from its property entry.
                        return ojson(FindSiteInputProperty("surcharges[]." + key)->Default);
                    };
                    now[LoadKey(to)] = fallback(LoadKey(to));
                    now[OffsetKey(to)] = fallback(OffsetKey(to));
                    if (to == "strip") now["b"] = fallback("b");
                    if (old.contains("label")) now["label"] = old["label"];
                    jj["surcharges"][i] = now;
                });
            });
            tblSite_Surcharges->setCellWidget(int(i), 0, combo);
        }
        const auto at = std::find(std::begin(SurchargeKinds), std::end(SurchargeKinds), kind);
        // The combo shows the kind by its position in SurchargeKinds, which is also its position
        // in the captions.
        combo->setCurrentIndex(int(at - std::begin(SurchargeKinds)));
        SetCell(tblSite_Surcharges, int(i), 0, QString(), false);
        SetCell(tblSite_Surcharges, int(i), 1, TextOf(s[LoadKey(kind)]));
        SetCell(tblSite_Surcharges, int(i), 2, TextOf(s[OffsetKey(kind)]));
        // Only a strip has a width; for the other kinds the b cell is empty and read-only.
        SetCell(tblSite_Surcharges, int(i), 3, kind == "strip" ? TextOf(s["b"]) : QString(), kind == "strip");
        SetCell(tblSite_Surcharges, int(i), 4, TextOf(s["label"]));
    }

    for (tSettingEditor& e : Settings) {
        const std::string name = e.Name;
        // A key the site writes only away from its default shows its default.
        const tSiteInputProperty& row = *FindSiteInputProperty(name);
        // A name missing from the JSON falls back to the row's default for its kind, and any other
        // kind to null, shown as empty.
        const ojson* at = At(j, name);
        const ojson v = at                                    ? *at
                        : row.Kind == tSiteValueKind::Number ? ojson(row.Default)
                        : row.Kind == tSiteValueKind::Choice ? ojson(row.DefaultText)
                        : row.Kind == tSiteValueKind::Switch ? ojson(row.Default != 0)
                                                             : ojson(nullptr);
        if (e.Switch) e.Switch->setChecked(v.is_boolean() && v.get<bool>());
        if (e.Choice) e.Choice->setCurrentText(TextOf(v));
        // The arching setting stored as the string "auto" shows as an empty editor; a number shows
        // as typed.
        if (e.Edit) e.Edit->setText(name == "settings.arching" && v.is_string() ? QString() : TextOf(v));
    }
    // The diagram is redrawn from the same wall and site as the inputs.
    imgSite_Pressures->SetDesign(FWall, FSite);
    // Lay the tables out now rather than on a deferred timer, so an idle window stays idle.
    tblSite_Layers->doItemsLayout();
    // Laid out at once, like the layer table, so nothing waits on a deferred timer.
    tblSite_Surcharges->doItemsLayout();
    Updating = false;
}

void TSitePage::ShowStatus(const QString& refusal) {
    QString text = refusal;
    // A refusal takes the place of the rule message; with neither, the status line is cleared.
    if (text.isEmpty())
        if (const QString rule = RuleBreak(); !rule.isEmpty())
            text = QStringLiteral("The site breaks a rule, and Calculate stops on it until it is "
                                  "mended: ") + rule;
    lbSite_Status->setText(text);
    // Any message is shown in bold maroon, and an empty one clears the style.
    lbSite_Status->setStyleSheet(text.isEmpty() ? QString() : QStringLiteral("color: maroon; font-weight: bold;"));
}
