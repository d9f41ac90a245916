#pragma once

#include "platform/HugePages.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace ordavin {

// Rows x Cols texts, stored compactly as UTF-8 in one arena so that a grid of 200,000 rows
// costs little more than its text. The view gets a short form of each cell, so a huge text
// costs no more to draw than a line. Row 0 is the fixed header row and is shown as the view's
// column headers; rows 1.. are the model's rows 0... Writing a cell sends no signal per cell:
// one coalesced dataChanged reaches the view after the writing handler returns. A size or a
// cell outside the grid throws PlatformError and changes nothing.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit GridModel(QObject* parent = nullptr);

    int gridRows() const { return rows_; }
    int gridCols() const { return cols_; }
    void setGridRows(int rows);  // keeps the cells that still fit
    void setGridCols(int cols);  // keeps the cells that still fit

    QString text(int row, int col) const;
    // What a cell shows: its first line, cut after ShownCharacters characters, with "…" when
    // anything was left out. The stored text stays whole.
    QString shownText(int row, int col) const;
    static constexpr int ShownCharacters = 255;
    void setText(int row, int col, const QString& text);
    void setTextUtf8(int row, int col, std::string_view utf8);
    std::string_view textUtf8(int row, int col) const;
    // Sets the first texts.size() cells of a row at once (the fast path for filling a grid).
    void setRowUtf8(int row, std::span<const std::string_view> texts);
    // Room for this much more text, so a fill whose size is known roughly never moves the text
    // it has written. Only a hint: when memory is short nothing is reserved.
    void reserveText(std::size_t bytes);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    struct Cell {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    static void checkSize(int rows, int cols);
    Cell& writableCell(int row, int col);
    void prepareAppend(std::size_t bytes);
    void compact();
    void scheduleChanged(int row);
    void emitChanged();

    int rows_ = 0;
    int cols_ = 0;
    std::vector<Cell, HugePageAllocator<Cell>> cells_;
    std::vector<char, HugePageAllocator<char>> arena_;
    std::size_t liveBytes_ = 0;  // arena bytes that cells still point at; the rest is stale
    bool changePending_ = false;
    int dirtyFirst_ = INT_MAX;  // grid rows written since the last update reached the view
    int dirtyLast_ = -1;
};

// The grid control: a table view over a GridModel, row 0 fixed, no row header, cells not
// editable. Row, Col and Text address the current cell; setting Row and Col from code does not
// scroll the view. Sizes are in twips. Invalid values (a row out of range, a negative width)
// throw PlatformError and change nothing.
class GridControl : public QTableView {
    Q_OBJECT
  public:
    explicit GridControl(QWidget* parent = nullptr);

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    QString Text() const;
    void setText(const QString& text);
    void setTextUtf8(std::string_view utf8);  // the fast path for filling from a record set

    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int SelStartRow() const { return selStartRow_; }
    int SelEndRow() const { return selEndRow_; }
    int SelStartCol() const { return selStartCol_; }
    int SelEndCol() const { return selEndCol_; }

    double Width() const;
    void setWidth(double twips);
    double Height() const;
    void setHeight(double twips);

    GridModel& model() { return model_; }
    static constexpr int DefaultColWidthTwips = 1215;

  signals:
    void DblClick();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void checkCell(int row, int col) const;
    void checkCol(int col) const;
    void selectionFromView();
    void collapseSelection();
    void keepCellInside();
    void scheduleViewSync();
    void syncViewToCell();
    void fitRowHeight();

    GridModel model_;
    int row_ = 0;
    int col_ = 0;
    int selStartRow_ = 0, selEndRow_ = 0, selStartCol_ = 0, selEndCol_ = 0;
    bool fromCode_ = false;         // the view's selection is moving because code changed the grid
    bool viewSyncPending_ = false;  // the view has yet to show the cell code moved to
};

}  // namespace ordavin
