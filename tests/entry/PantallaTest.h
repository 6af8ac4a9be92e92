/*
 * Gives screen tests a fixture template. SetUp opens a started program folder into ctx and selects
 * period 2023 with report type 1. open() then builds screen S over that same context, shows it and
 * flushes pending events. The helpers look up named child widgets and work them as a user would:
 * typing, clicking buttons and grid rows, choosing list items. stored() reads a value back from
 * the declarations database. Tests must call open() before any helper that touches the screen.
 */
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "entry/ListasReferencia.h"
#include "support/MessageRecorder.h"
#include "support/ProgramaAbierto.h"

// A started program folder with the 2023 declaration open, and helpers to drive one entry
// screen of type S.
template <typename S>
struct PantallaTest : ::testing::Test {
    ProgramFolder folder;
    MessageRecorder messages;
    AppContext ctx;
    std::unique_ptr<S> screen;

    void SetUp() override {
        // A fatal failure inside SetUp makes gtest skip the test body, so no test runs against a
        // folder that failed to open.
        ASSERT_TRUE(AbroPrograma(ctx, folder));
        ctx.PeriodoActivo = QStringLiteral("2023");
        ctx.TipoInformeActivo = QStringLiteral("1");
    }

    void open() {
        screen = std::make_unique<S>(ctx);
        screen->show();
        // Handles the events queued by show() before a test asks whether a button is visible or
        // clicks anything.
        QApplication::processEvents();
    }

    template <typename T>
    T* find(const char* name) const {
        // The template keyword is required because screen depends on S; a missing widget records a
        // non-fatal failure naming it, and null is returned.
        T* w = screen->template findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    bool shown(const char* name) const { return !button(name)->isHidden(); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Picks a row of the grid with the mouse, as a person chooses the row to modify or delete.
    void clickRow(int row) {
        QTableView* grid = screen->grilla();
        // Clicks in viewport coordinates at the centre of the row's first-column cell, so the view
        // selects the row just as a mouse click would.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    }
    void type(const char* field, const QString& text) { find<QLineEdit>(field)->setText(text); }
    QString text(const char* field) const { return find<QLineEdit>(field)->text(); }

    void chooseIndex(const char* list, int index) {
        auto* combo = find<QComboBox>(list);
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is raised by hand to run the screen's handlers.
        emit combo->activated(index);
    }
    void choose(const char* list, int code, int width = 2) {
        auto* combo = find<QComboBox>(list);
        // The first item whose code, read by CodigoDeItem at the given width, equals the requested
        // code is chosen. If none matches, the test fails without stopping and the list is left
        // unchanged.
        for (int i = 0; i < combo->count(); ++i)
            if (CodigoDeItem(combo->itemText(i), width) == code) return chooseIndex(list, i);
        ADD_FAILURE() << "no item " << code << " in " << list;
    }

    QVariant stored(const char* sql, const QVariantList& params = {}) {
        // The SQL text is taken as Latin-1, and params bind in order to its placeholders.
        return ctx.BaseDeclaraciones.scalar(QString::fromLatin1(sql), params);
    }
};
