/*
 * Defines the single exception type of the database layer: a std::runtime_error whose what() is
 * the description, plus a number. The number is either an engine result code or one of the three
 * numbers below, which the is... tests compare against.
 */
#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Error numbers the rest of the program tests for.
constexpr int kFileInUse = 3045;
constexpr int kColumnExists = 3380;
constexpr int kNoSuchColumn = 3381;

class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

    int number() const { return number_; }
    QString description() const { return description_; }
    bool isFileInUse() const { return number_ == kFileInUse; }
    bool isColumnExists() const { return number_ == kColumnExists; }
    bool isNoSuchColumn() const { return number_ == kNoSuchColumn; }

private:
    int number_;
    QString description_;
};

}  // namespace db
