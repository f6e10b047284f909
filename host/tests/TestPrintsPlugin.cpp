// A plug-in with the frame exports and a few print exports under real names,
// each a recording layout: it reads the objects the host passed the way the
// customers' layouts do and prints, on the form's or the given printer, what
// it found. One export answers as an export without its layout does.
#include <stdexcept>
#include <string>

#include "billing/U_Nota_Faturada.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

db::Connection* session = nullptr;

std::string Number(double v) { return db::FormatFloat("0", v); }

// The invoice rows of the run: the form's header statement with the selection
// the branch's store holds.
void OpenHeader(TF_Nota_Faturada& f) {
  f.Q_Imprime_Nota.Close();
  const std::string selection =
      f.clausula_in.empty()
          ? " AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT K.NUMERO FROM TALVO.CLAUSULA_IN K WHERE K.CHAVE = 0)"
          : " AND N.SEQUENCIAL_NOTA_SAIDA IN (" + f.clausula_in + ")";
  f.Q_Imprime_Nota.SQL().SetText(f.sql_impressao + selection + " ORDER BY N.NOTA_SAIDA");
  f.Q_Imprime_Nota.Open();
}

void PrintsWhatItFound(void* argument, const char* title) {
  TF_Nota_Faturada& f = **static_cast<TF_Nota_Faturada**>(argument);
  OpenHeader(f);
  print::ImpressoraMatricial& p = f.RDprint;
  p.TamanhoQteLinhas = 20;
  p.TamanhoQteColunas = 80;
  p.Abrir();
  int line = 1;
  p.Imp(line++, 1, title);
  p.Imp(line++, 1, "ATUAL " + f.Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsString() + " ROMANEIO " +
                       f.Q_Nota_Fiscal.FieldByName("SEQUENCIAL_ROMANEIO").AsString());
  p.Imp(line++, 1, "CONTROLA " + Number(f.controla_formulario) + " PRIMEIRO " + Number(f.numero_nota_inicial));
  p.Imp(line++, 1, std::string("PARAMETROS ") + (f.Q_Parametros.Active() ? "ABERTOS" : "FECHADOS"));
  for (f.Q_Imprime_Nota.First(); !f.Q_Imprime_Nota.Eof(); f.Q_Imprime_Nota.Next())
    p.Imp(line++, 1,
          "NOTA " + f.Q_Imprime_Nota.FieldByName("NOTA_SAIDA").AsString() + " " +
              f.Q_Imprime_Nota.FieldByName("RAZAO_SOCIAL").AsString());
  p.Fechar();
}

}  // namespace

EXPORT void DBSync(void*, db::Connection* handle, void*) {
  session = handle;
  handle->Execute("delete talvo.talvo_session where name like '*BDE*%'");
}
EXPORT void LibExit() { session = nullptr; }

EXPORT void ex_impressao_nota_saida_vessaro(void* formulario) { PrintsWhatItFound(formulario, "NOTAS DE TESTE"); }
EXPORT void ex_impressao_duplicata_ostreva(void* formulario) { PrintsWhatItFound(formulario, "DUPLICATAS DE TESTE"); }
EXPORT void ex_imprime_boletos_nota_saida_bradesco(void* titulos, void* impressora) {
  db::Query& t = **static_cast<db::Query**>(titulos);
  print::ImpressoraMatricial& p = **static_cast<print::ImpressoraMatricial**>(impressora);
  p.Abrir();
  int line = 1;
  p.Imp(line++, 1, "BOLETOS DE TESTE");
  for (t.First(); !t.Eof(); t.Next()) p.Imp(line++, 1, "TITULO " + t.FieldByName("NUMERO_TITULO").AsString());
  p.Fechar();
}
// As an export whose layout is not there yet.
EXPORT void ex_impressao_nota_saida_kalumbo(void*) {
  throw std::runtime_error("A impressão ImprimeNotaSaidaKalumbo ainda não está disponível nesta versão do sistema.");
}
// A form export, to be refused as a print.
EXPORT void executa_faturamento(void*, bool) {}
