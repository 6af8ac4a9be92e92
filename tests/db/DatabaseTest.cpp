/*
 * These tests cover db::Database, which wraps the database file. They check that a file created
 * with a password is encrypted on disk and opens only with that password. They check that
 * Statement binds and reads values the way the engine stores them, including the typed readers
 * text, number and textInto, and that ComparoCeldas orders cells as the engine does. They also
 * check that DbError classifies failures, that dropColumn rebuilds a table without one column,
 * that an uncommitted Transaction rolls back, and that compact writes a smaller copy.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "db/Database.h"

using db::Database;
using db::DbError;

namespace {

// Each test gets its own empty temporary folder, and path() joins a file name to it.
struct DatabaseTest : ::testing::Test {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(DatabaseTest, EncryptedFileNeedsItsPassword) {
    {
        Database d = Database::create(path("a.mdb"), QStringLiteral("secreto"));
        d.execute(QStringLiteral("CREATE TABLE t (x TEXT(5))"));
        d.run(QStringLiteral("INSERT INTO t VALUES (?1)"), {QStringLiteral("hola")});
    }
    QFile raw(path("a.mdb"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The first bytes are not the plain SQLite header, so the pages are stored encrypted.
    EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3"));
    EXPECT_THROW(Database::open(path("a.mdb"), std::nullopt), DbError);
    // A missing password and a wrong one both throw DbError.
    EXPECT_THROW(Database::open(path("a.mdb"), QStringLiteral("otra")), DbError);
    Database d = Database::open(path("a.mdb"), QStringLiteral("secreto"));
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT x FROM t")).toString(), QStringLiteral("hola"));
}

TEST_F(DatabaseTest, BindsTypesNullsAndEmptyTexts) {
    // std::nullopt creates a file without a password.
    Database d = Database::create(path("b.mdb"), std::nullopt);
    d.execute(QStringLiteral("CREATE TABLE t (n DOUBLE, s TEXT(10), i INTEGER)"));
    // A null QString is stored as empty text, so isNull(1) is false below. An invalid QVariant is
    // stored as NULL.
    d.run(QStringLiteral("INSERT INTO t VALUES (?1, ?2, ?3)"), {30500010912.0, QString(), QVariant()});
    d.run(QStringLiteral("INSERT INTO t VALUES (?1, ?2, ?3)"), {1.5, QStringLiteral("O'Brien \"x\""), 7});
    db::Statement st = d.prepare(QStringLiteral("SELECT n, s, i FROM t ORDER BY rowid"));
    ASSERT_TRUE(st.next());
    EXPECT_DOUBLE_EQ(st.value(0).toDouble(), 30500010912.0);
    EXPECT_FALSE(st.isNull(1));
    // Column lookup by name ignores case, so "S" finds column s.
    EXPECT_EQ(st.value(QStringLiteral("S")).toString(), QString());
    EXPECT_TRUE(st.isNull(2));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(1).toString(), QStringLiteral("O'Brien \"x\""));
    EXPECT_EQ(st.value(2).toLongLong(), 7);
    EXPECT_FALSE(st.next());
}

// The typed reads skip the QVariant, never its answer.
TEST_F(DatabaseTest, TypedReadsAnswerAsTheVariant) {
    Database d = Database::create(path("t.mdb"), std::nullopt);
    db::Statement st = d.prepare(QStringLiteral("SELECT ?1"));
    // The list covers NULL, integers, doubles including -0.0 and 1e20, numeric and padded text,
    // empty and non-ASCII text, and a blob that starts with a zero byte.
    const QVariantList valores{QVariant(), qlonglong(-42), 1.5, 30500010912.0, 1e20, -0.0, QStringLiteral("12"),
                               QStringLiteral(" 7.5 "), QStringLiteral("abc"), QString(""), QStringLiteral("PEÑA"),
                               QByteArray("\x00\x31", 2)};
    for (const QVariant& valor : valores) {
        // reset() is needed before each new bind so the same statement runs again.
        st.reset();
        st.bind(1, valor);
        ASSERT_TRUE(st.next());
        const QString esperado = st.value(0).toString();
        EXPECT_EQ(st.text(0), esperado) << valor.toString().toStdString();
        // text() must keep NULL apart from empty text exactly as the QVariant path does.
        EXPECT_EQ(st.text(0).isNull(), esperado.isNull()) << valor.toString().toStdString();
        EXPECT_EQ(st.number(0), st.value(0).toDouble()) << valor.toString().toStdString();
    }
}

// A string kept from row to row reads each value as text() does, and a copy taken of the value
// before keeps it.
TEST_F(DatabaseTest, TextIntoAKeptStringReadsAsText) {
    Database d = Database::create(path("k.mdb"), std::nullopt);
    db::Statement st = d.prepare(QStringLiteral("SELECT ?1"));
    const QVariantList valores{QStringLiteral("UN NOMBRE LARGO"), QStringLiteral("CORTO"), QStringLiteral("PEÑA"),
                               QStringLiteral("ABC"), QString(""), QVariant(), QStringLiteral("X"), qlonglong(12),
                               2.5, QStringLiteral("OTRO NOMBRE MAS LARGO QUE TODOS"), QStringLiteral("€ 5 ÑANDÚ"),
                               QStringLiteral("日本"), QStringLiteral("EMOJI \U0001F600"), QStringLiteral("\uFEFFBOM"),
                               QStringLiteral("\uE000\uFFFD"), QStringLiteral("ÑOÑO")};
    // guardada is reused from row to row, and textInto overwrites it in place.
    QString guardada;
    for (const QVariant& valor : valores) {
        st.reset();
        st.bind(1, valor);
        ASSERT_TRUE(st.next());
        const QString anterior = guardada;
        // anterior shares guardada's data under Qt's implicit sharing, while anteriorAparte is a
        // deep copy. If they still match after textInto, textInto never wrote into storage that
        // another string shares.
        const QString anteriorAparte(anterior.constData(), anterior.size());
        st.textInto(0, guardada);
        EXPECT_EQ(guardada, st.text(0)) << valor.toString().toStdString();
        EXPECT_EQ(guardada.isNull(), st.text(0).isNull()) << valor.toString().toStdString();
        EXPECT_EQ(anterior, anteriorAparte) << valor.toString().toStdString();
    }
}

// Two values compare as the engine compares them: NULL, then numbers by value whatever their
// storage, then texts, then blobs, by their bytes.
TEST_F(DatabaseTest, CellsCompareAsTheEngineDoes) {
    Database d = Database::create(path("o.mdb"), std::nullopt);
    // The list mixes integers and doubles of equal value, such as 0 and -0.0 or 1 and 1.0, with
    // large integers and large doubles, texts, and blobs including an empty one.
    const QVariantList valores{QVariant(), qlonglong(-1), qlonglong(0), -0.0, qlonglong(1), 1.0, 1.5, qlonglong(2),
                               qlonglong(9007199254740993LL), qlonglong(9223372036854775807LL), 9.3e18, -9.3e18, QStringLiteral(""),
                               QStringLiteral("1"), QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("Ñ"),
                               QByteArray(), QByteArray("\x00\x01", 2), QByteArray("\x00", 1)};
    // Column 2 gives the engine's own sign (-1, 0 or 1), and column 3 is true when both values are
    // NULL.
    db::Statement st = d.prepare(QStringLiteral("SELECT ?1, ?2, (?1 > ?2) - (?1 < ?2), ?1 IS ?2"));
    for (const QVariant& a : valores) {
        for (const QVariant& b : valores) {
            st.reset();
            st.bind(1, a).bind(2, b);
            ASSERT_TRUE(st.next());
            // When either value is NULL, the > and < tests yield NULL, so the expected sign comes
            // from IS instead. Two NULLs are equal; otherwise NULL sorts first. With a NULL and b
            // = 1, IS gives 0 and a is NULL, so the expected sign is -1.
            const int motor = a.isNull() || b.isNull() ? (st.int64Value(3) ? 0 : (a.isNull() ? -1 : 1))
                                                       : static_cast<int>(st.int64Value(2));
            const int c = db::ComparoCeldas(st.celda(0), st.celda(1));
            // Only the sign of ComparoCeldas is checked, not its size.
            EXPECT_EQ((c > 0) - (c < 0), motor) << a.toString().toStdString() << " / " << b.toString().toStdString();
        }
    }
}

TEST_F(DatabaseTest, RecognisesTheConditionsTheProgramTests) {
    Database d = Database::create(path("c.mdb"), std::nullopt);
    d.execute(QStringLiteral("CREATE TABLE t (a DOUBLE)"));
    try {
        // Column names ignore case, so adding "A" collides with the existing column a.
        d.execute(QStringLiteral("ALTER TABLE t ADD COLUMN A TEXT(2)"));
        // This line is reached only if the statement did not throw.
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isColumnExists()) << e.number();
    }
    try {
        d.execute(QStringLiteral("UPDATE t SET b = 1"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isNoSuchColumn()) << e.number();
    }
    try {
        // dropColumn on an unknown column raises the same kind of error as SQL that names one.
        d.dropColumn(QStringLiteral("t"), QStringLiteral("zz"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isNoSuchColumn());
    }
}

TEST_F(DatabaseTest, DropColumnKeepsRowsRulesAndOtherIndexes) {
    Database d = Database::create(path("d.mdb"), std::nullopt);
    d.execute(QStringLiteral(
        "CREATE TABLE T (CUIT DOUBLE DEFAULT 0, Numero TEXT(6) NOT NULL CHECK (Numero <> ''), Viejo TEXT(3), Edit INTEGER)"));
    d.execute(QStringLiteral("CREATE INDEX Valor ON T (CUIT, Edit)"));
    d.execute(QStringLiteral("CREATE INDEX Vieja ON T (Viejo)"));
    d.run(QStringLiteral("INSERT INTO T VALUES (1, '12', 'x', 1)"));
    // The names are given in a case other than the one used at creation. The drop keeps the row,
    // the CHECK rule, the defaults and the index Valor, which does not use Viejo, and removes
    // Vieja, which does.
    d.dropColumn(QStringLiteral("t"), QStringLiteral("VIEJO"));
    EXPECT_FALSE(d.hasColumn(QStringLiteral("T"), QStringLiteral("Viejo")));
    EXPECT_TRUE(d.hasIndex(QStringLiteral("T"), QStringLiteral("Valor")));
    EXPECT_FALSE(d.hasIndex(QStringLiteral("T"), QStringLiteral("Vieja")));
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT Numero FROM T")).toString(), QStringLiteral("12"));
    // The surviving CHECK still rejects an empty Numero.
    EXPECT_THROW(d.run(QStringLiteral("INSERT INTO T (CUIT, Numero) VALUES (1, '')")), DbError);
    const auto cols = d.columns(QStringLiteral("T"));
    ASSERT_EQ(cols.size(), 3);
    // cols[0] is CUIT and cols[1] is Numero, in their original order.
    EXPECT_EQ(cols[0].defaultValue.toString(), QStringLiteral("0"));
    EXPECT_TRUE(cols[1].required);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    Database d = Database::create(path("e.mdb"), std::nullopt);
    d.execute(QStringLiteral("CREATE TABLE t (a DOUBLE)"));
    {
        db::Transaction tx(d);
        d.run(QStringLiteral("INSERT INTO t VALUES (1)"));
    }
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
    {
        db::Transaction tx(d);
        d.run(QStringLiteral("INSERT INTO t VALUES (1)"));
        tx.commit();
    }
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
}

TEST_F(DatabaseTest, CompactionKeepsPasswordAndRowsAndRefusesAnExistingTarget) {
    {
        Database d = Database::create(path("f.mdb"), QStringLiteral("k"));
        d.execute(QStringLiteral("CREATE TABLE t (a TEXT(100))"));
        db::Transaction tx(d);
        // 500 rows of 90 characters, and then the deletion of every row past the tenth, leave free
        // pages for compaction to drop.
        for (int i = 0; i < 500; ++i) d.run(QStringLiteral("INSERT INTO t VALUES (?1)"), {QString(90, 'x')});
        tx.commit();
        d.execute(QStringLiteral("DELETE FROM t WHERE rowid > 10"));
    }
    Database::compact(path("f.mdb"), path("g.cmp"), QStringLiteral("k"));
    EXPECT_LE(QFile(path("g.cmp")).size(), QFile(path("f.mdb")).size());
    Database c = Database::open(path("g.cmp"), QStringLiteral("k"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 10);
    // compact refuses to write onto a file that already exists, here the g.cmp made above.
    EXPECT_THROW(Database::compact(path("f.mdb"), path("g.cmp"), QStringLiteral("k")), DbError);
}

}  // namespace
