#pragma once
// The colour box of the dialogs: the program's named colours (one table with the
// document files) with a swatch each, optionally "none" and a custom colour chosen
// through the colour dialog. The value is kept exactly as given, so a system colour
// stays a system colour and an unchanged dialog writes back what it read.
#include "colors.h"

#include <QComboBox>
#include <QFlags>
#include <functional>
#include <optional>

class TFarbBox : public QComboBox {
    Q_OBJECT
public:
    enum TFarbStil {
        cbStandardColors = 0x01, // the 16 fixed colours
        cbExtendedColors = 0x02, // clMoneyGreen, clSkyBlue, clCream, clMedGray
        cbSystemColors = 0x04,   // the desktop scheme's colours
        cbIncludeNone = 0x08,    // clNone
        cbCustomColor = 0x10,    // first entry: a colour of the user's choice
        cbPrettyNames = 0x20,    // "Money Green" instead of "clMoneyGreen"
    };
    Q_DECLARE_FLAGS(TFarbStile, TFarbStil)

    static constexpr TFarbStile StandardStile{cbStandardColors | cbExtendedColors | cbSystemColors | cbCustomColor
                                              | cbPrettyNames};
    static inline const QString BenutzerText = QStringLiteral("Benutzerdefiniert...");

    explicit TFarbBox(QWidget *aEltern = nullptr, TFarbStile aStile = StandardStile);

    TFarbStile Stile() const { return fStile; }
    void setStile(TFarbStile aStile);

    TColor Selected() const;
    // Selects the entry of that colour; a colour without an entry goes into the
    // custom entry (an extra entry when the box has none).
    void setSelected(TColor aFarbe);
    // The text of the selected entry ("Red", "clRed" or the custom entry's text).
    QString Farbname() const;

    // Asks for a custom colour; the default opens QColorDialog. Tests put a script here.
    using TFarbDialog = std::function<std::optional<TColor>(QWidget *, TColor aStart)>;
    void setFarbDialog(TFarbDialog aDialog) { fFarbDialog = std::move(aDialog); }

    // The shown name of a table colour: "Money Green" for clMoneyGreen.
    static QString SchoenerName(const char *aName);

signals:
    // The user chose an entry (also the same one again); after a custom colour was asked for.
    void FarbeGewaehlt(TColor aFarbe);

private:
    void Fuelle();
    void Gewaehlt(int aIndex);
    void SetzeSwatch(int aIndex, TColor aFarbe);
    int fBenutzerIndex = -1; // the custom entry, -1 when there is none
    TFarbStile fStile;
    TFarbDialog fFarbDialog;
    int fLetzterIndex = -1;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TFarbBox::TFarbStile)
