#pragma once
// One moment of the books for a reader that asks them more than once: the
// checker's rules, a report's opening, lines and sub-reports, a print's
// header and lines. Every statement run on the connection while the
// snapshot stands sees the books as they were when it began, so a save
// another workstation commits meanwhile can never show as a voucher without
// its lines or an opening that disagrees with its movements. It never holds
// back a save: on PostgreSQL it is a read-only transaction at REPEATABLE
// READ, on SQLite a read transaction of the WAL journal.
//
//   ReadSnapshot moment(db);
//   ... every statement of the report or the check ...
//
// Inside a save's transaction, or inside another snapshot, it joins what is
// already open.

class DbConnection;

class ReadSnapshot
{
public:
    explicit ReadSnapshot(DbConnection &db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;

private:
    DbConnection &m_db;
};
