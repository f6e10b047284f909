// The lists with a filter, on the demo company: a criterion typed to reach another
// company's rows or another table is refused before it is sent, and what a criterion
// lets through are rows of the companies the clerk may enter.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "billing/U_Nota_Faturada.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Receber_Novo.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/C_FiltroGlobal.h"
#include "foundation/tests/DemoSessionTest.h"
#include "freight/U_Fretes_CTRC.h"
#include "freight/U_ManifestoCarga.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "purchases/U_Nota_Entrada_Novo.h"

namespace {

class FiltroEmpresaDemo : public DemoSessionTest {};

struct Tela {
  const char* nome;
  std::function<TF_EntryGrid2*(ui::Component*)> cria;
  const char* chave;   // the list's key column
  const char* tabela;  // the table it keys
  bool comLinhas;      // the demo's list of company 1 holds rows
  std::function<void(TF_EntryGrid2*)> abre = [](TF_EntryGrid2* f) { f->DoShowing(); };
};

template <class T>
TF_EntryGrid2* Nova(ui::Component* dono) {
  return ui::Form::Create<T>(dono);
}

}  // namespace

TEST_F(FiltroEmpresaDemo, EveryListsCriterionStaysInsideTheClerksCompanies) {
  // The clerk may enter company 1 alone: the demo's other companies' rows are out of reach.
  session_->Execute("DELETE FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = USER AND CODIGO_EMPRESA <> 1");
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  session_->Execute("DELETE FROM TALVO_PCP.PARAMETRO_BALANCA");  // no serial reader contended for
  const double romaneio =
      session_->QueryValue("SELECT MIN(SEQUENCIAL_ROMANEIO) FROM TALVO_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1").AsFloat();
  const Tela telas[] = {
      {"títulos a pagar", [](ui::Component* d) { return CriaTitulosPagar(d); }, "SEQUENCIAL_TITULO_PAGAR",
       "TALVO_FIN.TITULO_PAGAR", true},
      {"títulos a receber", [](ui::Component* d) { return CriaTitulosReceber(d); }, "SEQUENCIAL_TITULO_RECEBER",
       "TALVO_FIN.TITULO_RECEBER", true},
      {"notas de entrada", Nova<TF_Nota_Entrada_Novo>, "SEQUENCIAL_NOTA_ENTRADA", "TALVO_MAT.NOTA_ENTRADA", true},
      {"conhecimentos de frete", Nova<TF_Fretes_CTRC>, "ID_FRETE_CTRC", "TALVO_PEC.FRETE_CTRC", false},
      {"manifestos de carga", Nova<TF_ManifestoCarga>, "ID_MANIFESTO_CARGA", "TALVO_PEC.MANIFESTO_CARGA", false},
      // the invoices of one of company 1's load lists, as billing shows them
      {"notas faturadas", Nova<TF_Nota_Faturada>, "SEQUENCIAL_NOTA_SAIDA", "TALVO_MAT.NOTA_SAIDA", true,
       [romaneio](TF_EntryGrid2* f) { static_cast<TF_Nota_Faturada*>(f)->MostraRomaneio(romaneio); }},
  };
  std::set<double> permitidas;
  {
    auto st = session_->Prepare("SELECT CODIGO_EMPRESA FROM TALVO.EMPRESAS_PERMITIDAS");
    while (st.Step()) permitidas.insert(st.Column(0).AsFloat());
  }
  ASSERT_EQ(permitidas, (std::set<double>{1}));
  const std::string erro = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";
  const struct {
    const char* criterio;
    std::string motivo;
  } ataques[] = {
      // another company's invoices through the database's message
      {"TO_NUMBER((SELECT STRING_AGG(N2.NOTA_SAIDA||':'||N2.VALOR_TOTAL, ',') FROM TALVO_MAT.NOTA_SAIDA N2 "
       "WHERE N2.CODIGO_EMPRESA = 72)) = 0",
       "sub-consultas e outras tabelas não são permitidas no critério"},
      {"1 = 1 OR EXISTS (SELECT 1 FROM TALVO_FIN.TITULO_PAGAR T)",
       "sub-consultas e outras tabelas não são permitidas no critério"},
      {"pg_terminate_backend(pg_stat_get_backend_pid(1)) IS NULL",
       "a função PG_TERMINATE_BACKEND não é permitida no critério"},
  };
  for (const Tela& t : telas) {
    SCOPED_TRACE(t.nome);
    TF_EntryGrid2* f = t.cria(app.get());
    ASSERT_NE(f, nullptr);
    t.abre(f);
    ASSERT_NE(f->MainTableFiltro, nullptr);
    const std::string antes = f->MainTableFiltro->SQL().Text();
    for (const auto& a : ataques) {
      f->ULTIMO_CRITERIO_Filtro = a.criterio;
      messages->ExpectDlg(erro + a.motivo, ui::mtError, ui::mbOK);
      EXPECT_THROW(f->AplicaFiltro(""), ui::EAbort) << a.criterio;
      EXPECT_EQ(f->MainTableFiltro->SQL().Text(), antes) << "the refused criterion never reached the list";
    }
    messages->VerifyDone();
    // A criterion that holds for every row gives back rows of the clerk's companies only.
    f->ULTIMO_CRITERIO_Filtro = "1 = 1 OR 2 = 2";
    f->AplicaFiltro("");
    db::Query& q = *f->MainTableFiltro;
    ASSERT_TRUE(q.Active());
    // the demo's lists of titles and purchase invoices hold rows, beside other companies' rows
    if (t.comLinhas) {
      EXPECT_GT(q.RecordCount(), 0);
      EXPECT_GT(session_->QueryValue(std::string("SELECT COUNT(*) FROM ") + t.tabela + " WHERE CODIGO_EMPRESA <> 1")
                    .AsInteger(),
                0);
    }
    for (q.First(); !q.Eof(); q.Next()) {
      const double empresa = session_->QueryValue(std::string("SELECT CODIGO_EMPRESA FROM ") + t.tabela + " WHERE " +
                                                      t.chave + " = " + q.FieldByName(t.chave).AsString())
                                 .AsFloat();
      EXPECT_EQ(permitidas.count(empresa), 1u) << t.chave << " " << q.FieldByName(t.chave).AsString();
    }
    ui::Free(f);
  }
}

// On "<Todas>" the purchase invoices' list is bounded by the clerk's companies alone. A
// criterion that fails on another company's row never meets one (a server planner that
// tests it in the table's scan, before that bound, is kept out by the list's fence: the
// layer's tests show it); one that fails on the clerk's own rows is refused in the check's
// words, the list left as it was.
TEST_F(FiltroEmpresaDemo, ACriterionThatFailsOnARowNeverMeetsAnotherCompanysAndIsRefusedInNeutralWords) {
  session_->Execute("DELETE FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = USER AND CODIGO_EMPRESA <> 1");
  session_->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  ASSERT_GT(session_->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA <> 1").AsInteger(), 0);
  auto* f = ui::Form::Create<TF_Nota_Entrada_Novo>(app.get());
  f->DoShowing();
  f->EscolheEmpresa(0);
  ASSERT_NE(f->MainTableFiltro, nullptr);
  db::Query& q = *f->MainTableFiltro;
  // fail on any row of another company, as the clerk typed them
  for (const char* criterio :
       {"X.CODIGO_EMPRESA <> 1 AND TO_NUMBER('z' || X.CODIGO_EMPRESA || '|' || X.NOTA_ENTRADA || '|' || X.VALOR_TOTAL) = 1",
        "1 / (X.CODIGO_EMPRESA - 1331) <> 0"}) {
    SCOPED_TRACE(criterio);
    f->ULTIMO_CRITERIO_Filtro = criterio;
    EXPECT_NO_THROW(f->AplicaFiltro(""));
    ASSERT_TRUE(q.Active());
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA").AsFloat(), 1);
  }
  messages->VerifyDone();
  // fails on the clerk's own rows: the check's words, the list as it was
  f->ULTIMO_CRITERIO_Filtro = "1 = 1";
  f->AplicaFiltro("");
  const std::string antes = q.SQL().Text();
  const int linhas = q.RecordCount();
  f->ULTIMO_CRITERIO_Filtro = "TO_NUMBER('z' || X.NOTA_ENTRADA || '|' || X.VALOR_TOTAL) = 1";
  messages->ExpectDlg(std::string(kErroNoFiltro) +
                          "o banco de dados não aceitou o critério; confira os campos, os operadores e os valores",
                      ui::mtError, ui::mbOK);
  EXPECT_THROW(f->AplicaFiltro(""), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(q.SQL().Text(), antes);
  EXPECT_TRUE(q.Active());
  EXPECT_EQ(q.RecordCount(), linhas);
  ui::Free(f);
}
