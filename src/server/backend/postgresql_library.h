// PostgreSQL's client library, opened when a server first connects to such a database rather than as the program
// starts: the game's own server, and most others, keep their state in SQLite and never need it.
#pragma once

#include <libpq-fe.h>

#include "engine/base/shared_library.h"

namespace quenzo::server {

// Each function the code calls, as F(field, symbol): a field named `field` holds the library's `symbol`.
#define QUENZO_POSTGRESQL_FUNCTIONS(F)        \
  F(connectdb, PQconnectdb)                   \
  F(status, PQstatus)                         \
  F(errorMessage, PQerrorMessage)             \
  F(finish, PQfinish)                         \
  F(reset, PQreset)                           \
  F(setNoticeProcessor, PQsetNoticeProcessor) \
  F(host, PQhost)                             \
  F(port, PQport)                             \
  F(db, PQdb)                                 \
  F(exec, PQexec)                             \
  F(execParams, PQexecParams)                 \
  F(prepare, PQprepare)                       \
  F(execPrepared, PQexecPrepared)             \
  F(clear, PQclear)                           \
  F(resultStatus, PQresultStatus)             \
  F(resultErrorMessage, PQresultErrorMessage) \
  F(resultErrorField, PQresultErrorField)     \
  F(cmdTuples, PQcmdTuples)                   \
  F(ntuples, PQntuples)                       \
  F(nfields, PQnfields)                       \
  F(fname, PQfname)                           \
  F(ftype, PQftype)                           \
  F(getvalue, PQgetvalue)                     \
  F(getlength, PQgetlength)                   \
  F(getisnull, PQgetisnull)                   \
  F(transactionStatus, PQtransactionStatus)

struct PostgresqlLibrary {
  QUENZO_POSTGRESQL_FUNCTIONS(QUENZO_LIBRARY_FIELD)

  // Opens the library the first time; InvalidOperation, saying what is missing, if it cannot be, then and each time.
  static const PostgresqlLibrary& Get();
};

}  // namespace quenzo::server
