#pragma once
// The editor settings as controls: grid, default text font, preview and the delete
// confirmation. Read from and written back into a TEditorEinstell.
#include <QWidget>

class QCheckBox;
class QLabel;
class QSpinBox;
class TEditorEinstell;
class TFarbBox;
class TSchriftListe;

class TFrameEditorEinstell : public QWidget {
    Q_OBJECT
public:
    explicit TFrameEditorEinstell(QWidget *aOwner = nullptr);

    void SetDaten(const TEditorEinstell &aEinstell);
    void GetDaten(TEditorEinstell &aEinstell) const;
    // The colour list 50 pixels wider than its box, the font list aDelta wider.
    void DropDownWidth(int aDelta);

    QCheckBox *cbRasterAnzeigen;
    QCheckBox *cbRaster;
    QLabel *lblRaster;
    QSpinBox *edRaster;
    TFarbBox *clrTextfarbe;
    QSpinBox *edTextgroesse;
    TSchriftListe *cbbFontNamen;
    QCheckBox *cbAutoVorschau;
    QCheckBox *cbEditorAskDelete;

private:
    void RasterFreigeben();
};
