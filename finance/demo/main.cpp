// talvo-demo-slips --db FILE --out DIR
// Runs the demo company's open collection titles through the slip run once,
// after the demo database is made, so billing and the managers find stored
// slips and digitable lines. The login password comes from the environment
// (TALVO_DEMO_PASSWORD), never from the command line. Any message the run
// would show is printed instead, and the run fails: nobody is there to answer.
#include <QDir>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "finance/U_eDocImpressaoBoleto.h"
#include "foundation/FerramentaDemo.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/slip/Titulo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

namespace {

int GuardaBoletos(db::Connection& session, const std::string& pasta, const int& mensagens) {
  QDir().mkpath(QString::fromStdString(pasta));
  slip::Titulo::DefinePastaSaida(QDir(QString::fromStdString(pasta)).absolutePath());
  ui::Application app;
  auto* f = app.CreateForm<TF_eDocImpressaoBoleto>();
  std::vector<int64_t> titulos;
  db::Statement st = session.Prepare(
      "SELECT T.SEQUENCIAL_TITULO_RECEBER FROM TALVO_FIN.TITULO_RECEBER T JOIN TALVO_FIN.ESPECIE_COBRANCA E "
      "ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA WHERE E.TIPO = 'CO' AND T.DATA_BAIXA IS NULL "
      // A title already printed on a pre-printed form keeps that form's number: the slip dialog
      // proposes the next form from it.
      "AND NOT (LENGTH(T.NUMERO_TITULO_BANCO) = 11 AND NVL(T.SITUACAO, ' ') = 'I') "
      "ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
  while (st.Step()) titulos.push_back(st.Column(0).AsInteger());
  st.Reset();
  session.StartTransaction();
  LimpaClausulaIn(10);
  for (int64_t t : titulos) InsereClausulaIn(10, TVariant::Int(t));
  f->Faturamento = 1;  // numbers and slips only, inside this one transaction; nothing printed or sent
  const bool ok = f->GerarBoleto("M", "I", 0, std::floor(session.SysDate()), "", false, false, false);
  if (!ok || mensagens > 0) {
    session.Rollback();
    std::cerr << "talvo-demo-slips: the slip run failed; the demo has no stored slips\n";
    return 1;
  }
  session.Commit();
  ui::Free(f);
  std::cout << "demo slips stored: " << titulos.size() << " titles\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The server's routines are registered before the session opens.
  return ExecutaFerramentaDemo({"talvo-demo-slips", "--out", database::RegisterPackages, GuardaBoletos, {}, {}}, argc,
                               argv);
}
