// The Site tab. Every edit goes through the site's one JSON validator, so the tab refuses
// exactly what a --site file or a project file's block would, with the same message.
#include "SitePage.h"

#include "site_json.h"
#include "site_pressure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using ojson = nlohmann::ordered_json;

const char* const LayerKeys[] = {"top", "gamma", "gamma_sat", "phi", "c", "label"};
const char* const SurchargeKinds[] = {"strip", "line", "point"};

// The load, offset and width keys of a surcharge kind; the width only for strips.
const char* LoadKey(const std::string& kind) { return kind == "strip" ? "q" : kind == "line" ? "Q" : "P"; }
const char* OffsetKey(const std::string& kind) { return kind == "strip" ? "a" : "x"; }

QString NumberText(double value) {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 12);
}

QString TextOf(const ojson& v) {
    if (v.is_null()) return {};
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return NumberText(v.get<double>());
}

// A typed number, in the user's locale or in C form.
std::optional<double> ParseNumber(const QString& text) {
    bool ok = false;
    const double v = QLocale::system().toDouble(text.trimmed(), &ok);
    if (ok) return v;
    const double c = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok) return c;
    return std::nullopt;
}

// The JSON value of typed text for one row of the site's input table: empty text is null
// (none, or follow the wall) where the row allows it.
ojson ValueOf(const QString& typed, const tSiteInputProperty& row, const std::string& path) {
    const QString text = typed.trimmed();
    const std::string name = row.Name;
    if (row.Kind == tSiteValueKind::Text) return typed.toStdString();
    if (row.Kind == tSiteValueKind::Choice) return text.toStdString();
    if (name == "settings.arching" && (text.isEmpty() || text == QStringLiteral("auto")))
        return "auto";
    if (name == "settings.deflection_limit" && text.startsWith(QLatin1Char('H')))
        return text.toStdString();
    if (name == "settings.lagging_deflection_limit" && text.startsWith(QLatin1Char('l')))
        return text.toStdString();
    if (text.isEmpty()) {
        if (row.Kind == tSiteValueKind::Optional || row.Kind == tSiteValueKind::Follows)
            return nullptr;
        throw ESiteError(path + ": needs a number");
    }
    const auto number = ParseNumber(text);
    if (!number) throw ESiteError(path + ": \"" + text.toStdString() + "\" is not a number");
    return *number;
}

// Shows a cell's text, reusing its item: a cell is shown again from inside the table's own
// change signal, where its item must not be replaced.
void SetCell(QTableWidget* table, int row, int column, const QString& text, bool editable = true) {
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    item->setText(text);
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    item->setForeground(editable ? QColor(Qt::black) : QColor(96, 96, 96));
}

} // namespace

TSitePage::TSitePage(QWidget* parent) : QWidget(parent) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);
    // The columns share the tab's width through a splitter: on a narrow window the designer
    // drags the inputs, the diagram or the results wider.
    auto* outer = new QHBoxLayout(this);
    splSite = new QSplitter(Qt::Horizontal);
    splSite->setObjectName(QStringLiteral("splSite"));
    splSite->setChildrenCollapsible(false);
    outer->addWidget(splSite);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* inputs = new QWidget;
    auto* column = new QVBoxLayout(inputs);
    column->addWidget(BuildLayers());
    column->addWidget(BuildWaterAndLoads());
    column->addWidget(BuildSettings());
    lbSite_Status = new QLabel;
    lbSite_Status->setObjectName(QStringLiteral("lbSite_Status"));
    lbSite_Status->setWordWrap(true);
    column->addWidget(lbSite_Status);
    column->addStretch();
    scroll->setWidget(inputs);
    splSite->addWidget(scroll);
    imgSite_Pressures = new TSitePressureDiagram;
    imgSite_Pressures->setObjectName(QStringLiteral("imgSite_Pressures"));
    splSite->addWidget(imgSite_Pressures);
    splSite->setStretchFactor(0, 3);
    splSite->setStretchFactor(1, 2);
    ShowSite();
}

TSitePage::~TSitePage() = default;

void TSitePage::AddColumn(QWidget* column, int stretch) {
    splSite->addWidget(column);
    splSite->setStretchFactor(splSite->indexOf(column), stretch);
}

QWidget* TSitePage::BuildLayers() {
    auto* box = new QGroupBox(QStringLiteral("Layers"));
    box->setObjectName(QStringLiteral("gbSite_Layers"));
    auto* layout = new QVBoxLayout(box);
    tblSite_Layers = new QTableWidget(0, 6);
    tblSite_Layers->setObjectName(QStringLiteral("tblSite_Layers"));
    tblSite_Layers->setHorizontalHeaderLabels({QStringLiteral("Top (ft)"), QStringLiteral("gamma (pcf)"),
                                               QStringLiteral("gamma_sat (pcf)"), QStringLiteral("phi (deg)"),
                                               QStringLiteral("c (psf)"), QStringLiteral("Label")});
    tblSite_Layers->horizontalHeader()->setStretchLastSection(true);
    tblSite_Layers->horizontalHeader()->setDefaultSectionSize(62);
    tblSite_Layers->verticalHeader()->setVisible(false);
    tblSite_Layers->setMinimumHeight(150);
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
        Edit([this](ojson& j) {
            const double top = FSite.Layers.empty() ? std::floor(FWall.H / 2)
                                                    : FSite.Layers.back().Top + 5;
            j["layers"].push_back({{"top", top}});
        });
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = tblSite_Layers->currentRow();
        const int index = row >= 1 ? row - 1 : int(FSite.Layers.size()) - 1;
        if (index < 0) return;
        Edit([index](ojson& j) { j["layers"].erase(std::size_t(index)); });
    });
    return box;
}

QWidget* TSitePage::BuildWaterAndLoads() {
    auto* box = new QGroupBox(QStringLiteral("Groundwater and surcharge loads"));
    box->setObjectName(QStringLiteral("gbSite_Loads"));
    auto* layout = new QVBoxLayout(box);
    auto* water = new QFormLayout;
    const auto waterEdit = [&](const char* name, const char* key) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(QStringLiteral("none"));
        const tSiteInputProperty* row = FindSiteInputProperty(std::string("water.") + key);
        edit->setToolTip(QString::fromUtf8(row->Meaning));
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, key, row] {
            if (Updating) return;
            const std::string path = std::string("water.") + key;
            Edit([&](ojson& j) { j["water"][key] = ValueOf(edit->text(), *row, path); });
        });
        water->addRow(QString::fromUtf8(row->Caption) + QStringLiteral(" (ft)"), edit);
        return edit;
    };
    eSite_WaterBehind = waterEdit("eSite_WaterBehind", "behind");
    eSite_WaterFront = waterEdit("eSite_WaterFront", "front");
    layout->addLayout(water);

    tblSite_Surcharges = new QTableWidget(0, 5);
    tblSite_Surcharges->setObjectName(QStringLiteral("tblSite_Surcharges"));
    tblSite_Surcharges->setHorizontalHeaderLabels(
        {QStringLiteral("Kind"), QStringLiteral("q psf / Q kips/ft / P kips"),
         QStringLiteral("a or x (ft)"), QStringLiteral("b (ft)"), QStringLiteral("Label")});
    tblSite_Surcharges->horizontalHeader()->setStretchLastSection(true);
    tblSite_Surcharges->horizontalHeader()->setDefaultSectionSize(62);
    tblSite_Surcharges->verticalHeader()->setVisible(false);
    tblSite_Surcharges->setMinimumHeight(120);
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
        Edit([](ojson& j) { j["surcharges"].push_back({{"kind", "strip"}, {"q", 100}, {"a", 0}, {"b", 5}}); });
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        const int row = tblSite_Surcharges->currentRow();
        const int index = row >= 0 ? row : int(FSite.Surcharges.size()) - 1;
        if (index < 0) return;
        Edit([index](ojson& j) { j["surcharges"].erase(std::size_t(index)); });
    });
    return box;
}

QWidget* TSitePage::BuildSettings() {
    auto* box = new QGroupBox(QStringLiteral("Minimum surcharge, report pressures and analysis settings"));
    box->setObjectName(QStringLiteral("gbSite_Settings"));
    auto* form = new QFormLayout(box);
    for (const tSiteInputProperty& row : SiteInputProperties()) {
        const std::string name = row.Name;
        if (name.find('[') != std::string::npos || name.starts_with("top_layer.") ||
            name.starts_with("water."))
            continue;
        tSettingEditor editor{row.Name};
        QWidget* widget = nullptr;
        const QString object = QStringLiteral("eSite_") + QString::fromStdString(name).replace(QLatin1Char('.'), QLatin1Char('_'));
        if (row.Kind == tSiteValueKind::Switch) {
            editor.Switch = new QCheckBox;
            connect(editor.Switch, &QCheckBox::toggled, this, [this](bool on) {
                if (Updating) return;
                Edit([&](ojson& j) { j["efp"]["enabled"] = on; });
            });
            widget = editor.Switch;
        } else if (row.Kind == tSiteValueKind::Choice) {
            editor.Choice = new QComboBox;
            for (const QString& choice : QString::fromUtf8(row.Choices).split(QLatin1Char('|')))
                editor.Choice->addItem(choice);
            connect(editor.Choice, &QComboBox::activated, this, [this, name, r = &row, c = editor.Choice] {
                if (Updating) return;
                const auto dot = name.find('.');
                Edit([&](ojson& j) {
                    j[name.substr(0, dot)][name.substr(dot + 1)] = ValueOf(c->currentText(), *r, name);
                });
            });
            widget = editor.Choice;
        } else {
            editor.Edit = new QLineEdit;
            editor.Edit->setPlaceholderText(QString::fromUtf8(row.DefaultText));
            connect(editor.Edit, &QLineEdit::editingFinished, this, [this, name, r = &row, e = editor.Edit] {
                if (Updating) return;
                const auto dot = name.find('.');
                Edit([&](ojson& j) {
                    const ojson value = ValueOf(e->text(), *r, name);
                    if (dot == std::string::npos)
                        j[name] = value;
                    else
                        j[name.substr(0, dot)][name.substr(dot + 1)] = value;
                });
            });
            widget = editor.Edit;
        }
        widget->setObjectName(object);
        widget->setToolTip(QString::fromUtf8(row.Meaning));
        QString caption = QString::fromUtf8(row.Caption);
        if (*row.Unit) caption += QStringLiteral(" (") + QString::fromUtf8(row.Unit) + QStringLiteral(")");
        form->addRow(caption, widget);
        Settings.push_back(editor);
    }
    return box;
}

void TSitePage::SetDesign(const tSiteWall& wall, const tSite& site) {
    FWall = wall;
    FSite = site;
    ShowSite();
    ShowStatus();
}

QString TSitePage::RuleBreak() const {
    const std::vector<tSiteRuleBreak> breaks = SiteRuleBreaks(FWall, FSite);
    return breaks.empty() ? QString() : QString::fromStdString(breaks.front().Message);
}

void TSitePage::Edit(const std::function<void(ojson&)>& change) {
    try {
        ojson j = SiteToJson(FSite);
        change(j);
        const tSite candidate = SiteFromJson(nlohmann::json::parse(j.dump()));
        if (candidate == FSite) {
            ShowSite();
            ShowStatus();
            return;
        }
        FSite = candidate;
        ShowSite();
        ShowStatus();
        emit SiteEdited();
    } catch (const ESiteError& e) {
        // The cell keeps its last good value; the status says why the typed one was refused.
        ShowSite();
        ShowStatus(QString::fromUtf8(e.what()));
    }
}

void TSitePage::LayerCellChanged(int row, int column) {
    if (Updating) return;
    const QString text = tblSite_Layers->item(row, column)->text();
    if (row == 0) {
        const char* key = column == 2 ? "gamma_sat" : "c";
        const std::string path = std::string("top_layer.") + key;
        Edit([&](ojson& j) { j["top_layer"][key] = ValueOf(text, *FindSiteInputProperty(path), path); });
        return;
    }
    const std::size_t index = std::size_t(row - 1);
    const char* key = LayerKeys[column];
    const std::string path = "layers[" + std::to_string(index) + "]." + key;
    Edit([&](ojson& j) {
        j["layers"][index][key] =
            ValueOf(text, *FindSiteInputProperty(std::string("layers[].") + key), path);
    });
}

void TSitePage::SurchargeCellChanged(int row, int column) {
    if (Updating || column == 0) return;
    const std::size_t index = std::size_t(row);
    const std::string kind = SurchargeKinds[int(FSite.Surcharges[index].Kind)];
    const char* key = column == 1 ? LoadKey(kind) : column == 2 ? OffsetKey(kind) : column == 3 ? "b" : "label";
    const std::string path = "surcharges[" + std::to_string(index) + "]." + key;
    const QString text = tblSite_Surcharges->item(row, column)->text();
    Edit([&](ojson& j) {
        j["surcharges"][index][key] =
            ValueOf(text, *FindSiteInputProperty(std::string("surcharges[].") + key), path);
    });
}

void TSitePage::ShowSite() {
    Updating = true;
    const ojson j = SiteToJson(FSite);

    tblSite_Layers->setRowCount(int(FSite.Layers.size()) + 1);
    SetCell(tblSite_Layers, 0, 0, QStringLiteral("0"), false);
    SetCell(tblSite_Layers, 0, 1, NumberText(FWall.Gamma), false);
    SetCell(tblSite_Layers, 0, 2, TextOf(j["top_layer"]["gamma_sat"]));
    tblSite_Layers->item(0, 2)->setToolTip(QStringLiteral("Empty: the Gamma of the Parameters tab"));
    SetCell(tblSite_Layers, 0, 3, NumberText(FWall.Phi), false);
    SetCell(tblSite_Layers, 0, 4, TextOf(j["top_layer"]["c"]));
    SetCell(tblSite_Layers, 0, 5, QStringLiteral("top layer (Phi and Gamma from the Parameters tab)"), false);
    for (std::size_t i = 0; i < FSite.Layers.size(); ++i)
        for (int c = 0; c < 6; ++c)
            SetCell(tblSite_Layers, int(i) + 1, c, TextOf(j["layers"][i][LayerKeys[c]]));

    eSite_WaterBehind->setText(TextOf(j["water"]["behind"]));
    eSite_WaterFront->setText(TextOf(j["water"]["front"]));

    tblSite_Surcharges->setRowCount(int(FSite.Surcharges.size()));
    for (std::size_t i = 0; i < FSite.Surcharges.size(); ++i) {
        const ojson& s = j["surcharges"][i];
        const std::string kind = s["kind"].get<std::string>();
        auto* combo = qobject_cast<QComboBox*>(tblSite_Surcharges->cellWidget(int(i), 0));
        if (!combo) {
            combo = new QComboBox;
            for (const char* k : SurchargeKinds) combo->addItem(QString::fromLatin1(k));
            connect(combo, &QComboBox::activated, this, [this, i, combo] {
                if (Updating) return;
                const std::string to = combo->currentText().toStdString();
                Edit([&](ojson& jj) {
                    const ojson old = jj["surcharges"][i];
                    const std::string from = old["kind"].get<std::string>();
                    ojson now = {{"kind", to}, {LoadKey(to), old[LoadKey(from)]}, {OffsetKey(to), old[OffsetKey(from)]}};
                    if (to == "strip") now["b"] = FindSiteInputProperty("surcharges[].b")->Default;
                    if (now[OffsetKey(to)].get<double>() <= 0) now[OffsetKey(to)] = 1;
                    now["label"] = old["label"];
                    jj["surcharges"][i] = now;
                });
            });
            tblSite_Surcharges->setCellWidget(int(i), 0, combo);
        }
        combo->setCurrentText(QString::fromStdString(kind));
        SetCell(tblSite_Surcharges, int(i), 0, QString(), false);
        SetCell(tblSite_Surcharges, int(i), 1, TextOf(s[LoadKey(kind)]));
        SetCell(tblSite_Surcharges, int(i), 2, TextOf(s[OffsetKey(kind)]));
        SetCell(tblSite_Surcharges, int(i), 3, kind == "strip" ? TextOf(s["b"]) : QString(), kind == "strip");
        SetCell(tblSite_Surcharges, int(i), 4, TextOf(s["label"]));
    }

    for (tSettingEditor& e : Settings) {
        const std::string name = e.Name;
        const auto dot = name.find('.');
        const ojson& parent = dot == std::string::npos ? j : j[name.substr(0, dot)];
        const std::string key = dot == std::string::npos ? name : name.substr(dot + 1);
        // A key the site writes only away from its default shows its default.
        const tSiteInputProperty& row = *FindSiteInputProperty(name);
        const ojson v = parent.contains(key) ? parent[key]
                        : row.Kind == tSiteValueKind::Number ? ojson(row.Default)
                        : row.Kind == tSiteValueKind::Choice ? ojson(row.DefaultText)
                                                             : ojson(nullptr);
        if (e.Switch) e.Switch->setChecked(v.get<bool>());
        if (e.Choice) e.Choice->setCurrentText(TextOf(v));
        if (e.Edit) e.Edit->setText(name == "settings.arching" && v.is_string() ? QString() : TextOf(v));
    }
    imgSite_Pressures->SetDesign(FWall, FSite);
    // Lay the tables out now rather than on a deferred timer, so an idle window stays idle.
    tblSite_Layers->doItemsLayout();
    tblSite_Surcharges->doItemsLayout();
    Updating = false;
}

void TSitePage::ShowStatus(const QString& refusal) {
    QString text;
    if (!refusal.isEmpty())
        text = QStringLiteral("Not taken: ") + refusal;
    else if (const QString rule = RuleBreak(); !rule.isEmpty())
        text = QStringLiteral("The site breaks a rule, and Calculate stops on it: ") + rule;
    lbSite_Status->setText(text);
    lbSite_Status->setStyleSheet(text.isEmpty() ? QString() : QStringLiteral("color: maroon; font-weight: bold;"));
}

// --- The pressure diagram ----------------------------------------------------

TSitePressureDiagram::TSitePressureDiagram(QWidget* parent) : QWidget(parent) {
    setMinimumSize(320, 400);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void TSitePressureDiagram::SetDesign(const tSiteWall& wall, const tSite& site) {
    FWall = wall;
    FSite = site;
    update();
}

namespace {

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks over `span`.
double NiceStep(double span, int count) {
    const double raw = span / std::max(count, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

} // namespace

void TSitePressureDiagram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(QFont(QStringLiteral("Arial"), 8));
    tSiteProblem problem;
    try {
        problem = PrepareSite(FWall, FSite);
    } catch (const ESiteError& e) {
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::TextWordWrap,
                         QStringLiteral("No pressure diagram: ") + QString::fromUtf8(e.what()));
        return;
    }
    const double bottom = 2 * FWall.H;
    // The depths drawn: both sides of every breakpoint and a fine step between.
    struct tSample {
        double Z;
        tPressures P;
    };
    std::vector<tSample> samples;
    std::vector<double> ends{0};
    for (const tBreakpoint& b : SiteBreakpoints(problem, bottom)) ends.push_back(b.Depth);
    ends.push_back(bottom);
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const int steps = std::max(2, int(std::ceil((ends[i + 1] - ends[i]) / 0.1)));
        for (int k = 0; k <= steps; ++k) {
            const double z = ends[i] + (ends[i + 1] - ends[i]) * k / steps;
            samples.push_back({z, PressuresAt(problem, z, k == steps ? tSide::Above : tSide::Below)});
        }
    }
    double maxDriving = 1, maxPassive = 1;
    for (const tSample& s : samples) {
        maxDriving = std::max({maxDriving, s.P.Active, s.P.Water, s.P.SurchargeSum,
                               s.P.Active + s.P.Water + s.P.SurchargeSum});
        maxPassive = std::max(maxPassive, s.P.Passive);
    }

    // Layout: the soil column on the left, then the pressures, passive to the left of the
    // wall line and driving to its right, on one psf scale.
    const QRectF area = QRectF(rect()).adjusted(8, 28, -12, -40);
    const double columnWidth = 70;
    const QRectF plot = area.adjusted(columnWidth + 10, 0, 0, 0);
    const double psf = std::max(maxDriving, maxPassive);
    const double passiveShare = maxPassive / (maxDriving + maxPassive);
    const double wallX = plot.left() + plot.width() * std::clamp(passiveShare, 0.15, 0.6);
    const double scale = std::min((plot.right() - wallX) / maxDriving, (wallX - plot.left()) / maxPassive);
    const auto Y = [&](double z) { return area.top() + area.height() * z / bottom; };
    (void)psf;

    // The soil column: each layer shaded, its label, the water and the excavation line.
    for (std::size_t i = 0; i < problem.Layers.size(); ++i) {
        const tPreparedLayer& l = problem.Layers[i];
        if (l.Top >= bottom) break;
        const QRectF band(area.left(), Y(l.Top), columnWidth, Y(std::min(l.Bottom, bottom)) - Y(l.Top));
        painter.fillRect(band, i % 2 ? QColor(222, 205, 170) : QColor(238, 226, 196));
        painter.setPen(QColor(120, 100, 60));
        painter.drawLine(QPointF(area.left(), band.top()), QPointF(plot.right(), band.top()));
        const QString label = QString::fromStdString(l.Label.empty() ? "layer " + std::to_string(i) : l.Label);
        painter.drawText(band.adjusted(3, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         label + QStringLiteral("\nphi %1, c %2").arg(l.Phi).arg(l.C));
    }
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(QPointF(wallX, Y(0)), QPointF(wallX, Y(bottom)));
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawLine(QPointF(area.left(), Y(FWall.H)), QPointF(plot.right(), Y(FWall.H)));
    painter.drawText(QPointF(area.left() + 2, Y(FWall.H) - 3), QStringLiteral("H"));
    const auto waterMark = [&](std::optional<double> z, double x, const QString& text) {
        if (!z || *z > bottom || FSite.Efp.Enabled) return;
        painter.setPen(QPen(QColor(20, 90, 200), 1));
        QPainterPath triangle;
        triangle.moveTo(x - 5, Y(*z) - 8);
        triangle.lineTo(x + 5, Y(*z) - 8);
        triangle.lineTo(x, Y(*z));
        triangle.closeSubpath();
        painter.fillPath(triangle, QColor(20, 90, 200));
        painter.drawLine(QPointF(x - 12, Y(*z)), QPointF(x + 12, Y(*z)));
        painter.drawText(QPointF(x + 8, Y(*z) - 2), text);
    };
    waterMark(FSite.WaterBehind, wallX + 20, QStringLiteral("z_wb"));
    waterMark(FSite.WaterFront, wallX - 40, QStringLiteral("z_wf"));

    // The curves.
    const auto curve = [&](auto value, double sign, QColor colour, const QString& name, int row) {
        QPainterPath path;
        bool first = true;
        for (const tSample& s : samples) {
            const QPointF p(wallX + sign * value(s.P) * scale, Y(s.Z));
            if (first) path.moveTo(p); else path.lineTo(p);
            first = false;
        }
        painter.setPen(QPen(colour, 1.6));
        painter.drawPath(path);
        const double legendX = area.left() + 80 * (row % 3);
        painter.drawLine(QPointF(legendX, 8 + 12 * (row / 3)), QPointF(legendX + 14, 8 + 12 * (row / 3)));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(legendX + 18, 12 + 12 * (row / 3)), name);
    };
    curve([](const tPressures& p) { return p.Active; }, 1, QColor(150, 80, 20), QStringLiteral("active"), 0);
    curve([](const tPressures& p) { return p.Water; }, 1, QColor(20, 90, 200), QStringLiteral("net water"), 1);
    curve([](const tPressures& p) { return p.SurchargeSum; }, 1, QColor(30, 140, 60), QStringLiteral("surcharges"), 2);
    curve([](const tPressures& p) { return p.Active + p.Water + p.SurchargeSum; }, 1, Qt::black,
          QStringLiteral("driving sum"), 3);
    curve([](const tPressures& p) { return p.Passive; }, -1, QColor(170, 30, 30), QStringLiteral("passive"), 4);

    // Scales: depth every few feet; psf on both sides of the wall line.
    painter.setPen(Qt::black);
    const double depthStep = NiceStep(bottom, 8);
    for (double z = 0; z <= bottom + 1e-9; z += depthStep) {
        painter.drawLine(QPointF(plot.right() - 4, Y(z)), QPointF(plot.right(), Y(z)));
        painter.drawText(QRectF(plot.right() - 44, Y(z) - 7, 38, 14), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1 ft").arg(z));
    }
    const double psfStep = NiceStep(std::max(maxDriving, maxPassive), 3);
    const double axisY = area.bottom() + 4;
    painter.drawLine(QPointF(plot.left(), axisY), QPointF(plot.right(), axisY));
    for (double v = 0; wallX + v * scale <= plot.right() + 1e-6; v += psfStep)
        painter.drawText(QRectF(wallX + v * scale - 30, axisY + 2, 60, 14), Qt::AlignHCenter, QString::number(v));
    for (double v = psfStep; wallX - v * scale >= plot.left() - 1e-6; v += psfStep)
        painter.drawText(QRectF(wallX - v * scale - 30, axisY + 2, 60, 14), Qt::AlignHCenter, QString::number(v));
    painter.drawText(QRectF(plot.left(), axisY + 16, plot.width(), 14), Qt::AlignHCenter,
                     QStringLiteral("psf: passive to the left, driving to the right"));
    // The widths that carry them.
    const tPressures below = PressuresAt(problem, FWall.H, tSide::Below);
    painter.drawText(QPointF(wallX + 4, Y(FWall.H / 2)),
                     QStringLiteral("over S = %1 ft").arg(FWall.S));
    painter.drawText(QPointF(wallX + 4, Y(FWall.H) + 14), QStringLiteral("over B = %1 ft").arg(FWall.B));
    painter.drawText(QRectF(plot.left(), Y(FWall.H) + 4, wallX - plot.left() - 4, 14),
                     Qt::AlignRight, QStringLiteral("passive over w = %1 ft").arg(below.PassiveWidth));
}
