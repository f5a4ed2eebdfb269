#include "server/backend/postgresql_library.h"

#include "engine/base/shared_library.h"

namespace quenzo::server {
namespace {

PostgresqlLibrary Open() {
  static const SharedLibrary library("libpq.so.5", "a server needs it to keep its state in a PostgreSQL database");
  PostgresqlLibrary functions;
  functions.connectdb = library.Function<decltype(::PQconnectdb)>("PQconnectdb");
  functions.status = library.Function<decltype(::PQstatus)>("PQstatus");
  functions.errorMessage = library.Function<decltype(::PQerrorMessage)>("PQerrorMessage");
  functions.finish = library.Function<decltype(::PQfinish)>("PQfinish");
  functions.reset = library.Function<decltype(::PQreset)>("PQreset");
  functions.setNoticeProcessor = library.Function<decltype(::PQsetNoticeProcessor)>("PQsetNoticeProcessor");
  functions.host = library.Function<decltype(::PQhost)>("PQhost");
  functions.port = library.Function<decltype(::PQport)>("PQport");
  functions.db = library.Function<decltype(::PQdb)>("PQdb");
  functions.exec = library.Function<decltype(::PQexec)>("PQexec");
  functions.execParams = library.Function<decltype(::PQexecParams)>("PQexecParams");
  functions.prepare = library.Function<decltype(::PQprepare)>("PQprepare");
  functions.execPrepared = library.Function<decltype(::PQexecPrepared)>("PQexecPrepared");
  functions.clear = library.Function<decltype(::PQclear)>("PQclear");
  functions.resultStatus = library.Function<decltype(::PQresultStatus)>("PQresultStatus");
  functions.resultErrorMessage = library.Function<decltype(::PQresultErrorMessage)>("PQresultErrorMessage");
  functions.resultErrorField = library.Function<decltype(::PQresultErrorField)>("PQresultErrorField");
  functions.cmdTuples = library.Function<decltype(::PQcmdTuples)>("PQcmdTuples");
  functions.ntuples = library.Function<decltype(::PQntuples)>("PQntuples");
  functions.nfields = library.Function<decltype(::PQnfields)>("PQnfields");
  functions.fname = library.Function<decltype(::PQfname)>("PQfname");
  functions.ftype = library.Function<decltype(::PQftype)>("PQftype");
  functions.getvalue = library.Function<decltype(::PQgetvalue)>("PQgetvalue");
  functions.getlength = library.Function<decltype(::PQgetlength)>("PQgetlength");
  functions.getisnull = library.Function<decltype(::PQgetisnull)>("PQgetisnull");
  functions.transactionStatus = library.Function<decltype(::PQtransactionStatus)>("PQtransactionStatus");
  return functions;
}

}  // namespace

const PostgresqlLibrary& PostgresqlLibrary::Get() {
  static const PostgresqlLibrary functions = Open();
  return functions;
}

}  // namespace quenzo::server
