#pragma once

// Syntax tree of the Jet statements the translator accepts.

#include <QString>

#include <memory>
#include <vector>

namespace hvdb::jet {

struct SelectStmt;
struct Expr;
using ExprPtr = std::shared_ptr<Expr>;

struct Expr {
    enum Kind {
        Number, // text: as written
        String, // text: the value
        Null,
        Boolean, // number: 1 or 0
        Date,    // number: OLE date
        Column,  // qualifier.text, or text alone
        Param,   // :text
        Star,    // COUNT(*)
        Call,    // text: function name, args
        Unary,   // text: "-", "+", "NOT"; args[0]
        // A left-associative chain of one precedence level: args[0] ops[0] args[1] ops[1] ...
        // (at least two operands); text is ops[0] ("=", "AND", "&", "MOD", "LIKE", ...).
        Binary,
        IsNull,   // args[0]; negated
        Between,  // args[0] BETWEEN args[1] AND args[2]; negated
        InList,   // args[0] IN (args[1..]); negated
        InSelect, // args[0] IN (select); negated
        Exists,   // select
        Subquery, // (select)
        Paren,    // (args[0])
        Collate,  // args[0] COLLATE text
    };
    Kind kind = Number;
    QString text;
    QString qualifier;
    double number = 0;
    bool negated = false;
    int pos = 0;
    int literal = -1; // Number, String, Date in an INSERT's VALUES: its ordinal there
    std::vector<ExprPtr> args;
    std::vector<QString> ops; // Binary: the operator after each operand but the last
    std::shared_ptr<SelectStmt> select;
};

struct FromNode;
using FromPtr = std::shared_ptr<FromNode>;

struct FromNode {
    enum Kind { Table, Join };
    enum JoinType { Inner, Left, Right };
    Kind kind = Table;
    // Table
    QString name;
    QString alias;
    int pos = 0;
    // Join
    JoinType joinType = Inner;
    FromPtr left, right;
    ExprPtr on;
    bool parenthesised = false;
};

struct SelectItem {
    bool star = false;     // "*" or "q.*"
    QString starQualifier; // empty for "*"
    ExprPtr expr;
    QString alias;
    bool hasAlias = false;
};

struct OrderItem {
    ExprPtr expr;
    bool desc = false;
};

struct SelectStmt {
    bool distinct = false;
    QString top; // TOP n, empty when none
    std::vector<SelectItem> items;
    std::vector<FromPtr> from; // comma-separated sources
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::vector<OrderItem> orderBy;
};

struct Assignment {
    QString qualifier;
    QString column;
    int pos = 0;
    ExprPtr value;
};

struct InsertStmt {
    QString target;
    int targetPos = 0;
    std::vector<QString> columns;
    std::vector<ExprPtr> values;        // VALUES (...)
    std::shared_ptr<SelectStmt> select; // or SELECT
};

struct UpdateStmt {
    FromPtr from;
    std::vector<Assignment> sets;
    ExprPtr where;
};

struct DeleteStmt {
    QString targetRef; // "t" of "DELETE t.*" or "DELETE t"; empty for "*" or none
    int targetPos = 0;
    std::vector<FromPtr> from;
    ExprPtr where;
};

struct AlterStmt {
    QString table;
    int tablePos = 0;
    bool addConstraint = false;
    // ADD COLUMN
    QString column;
    QString typeName;
    QString typeSize;
    bool notNull = false;
    // ADD CONSTRAINT ... FOREIGN KEY
    QString constraintName;
    std::vector<QString> fkColumns;
    QString refTable;
    int refTablePos = 0;
    std::vector<QString> refColumns;
};

// CREATE [UNIQUE] INDEX name ON table (column [ASC|DESC], ...), or DROP INDEX name ON table.
struct IndexStmt {
    bool drop = false;
    bool unique = false;
    QString name;
    QString table;
    int tablePos = 0;
    std::vector<QString> columns;
    std::vector<bool> descending;
};

struct ParamDecl {
    QString name;
    QString typeName;
};

struct Statement {
    enum Kind { Select, Insert, Update, Delete, Alter, Index };
    Kind kind = Select;
    std::vector<ParamDecl> params;
    std::shared_ptr<SelectStmt> select;
    std::shared_ptr<InsertStmt> insert;
    std::shared_ptr<UpdateStmt> update;
    std::shared_ptr<DeleteStmt> del;
    std::shared_ptr<AlterStmt> alter;
    std::shared_ptr<IndexStmt> index;
};

} // namespace hvdb::jet
