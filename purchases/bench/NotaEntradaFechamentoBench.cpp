// A purchase invoice of 500 items, each a material of its linked purchase order (every tenth short
// of the order: 50 warnings): VALIDAR_NOTA alone, and the whole close on the detail form ("&Fechar
// Nota": the validation, the titles' notes, the verdict and the save), each against the bare
// selects of what they read (the items by material against the order's items, the reception, the
// divergences) and the rewrite of the divergence rows in one transaction.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalRunner.h"
#include "purchases/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchases/U_Nota_Entrada_Novo.h"
#include "purchases/bench/EmpresaDoBench.h"
#include "purchases/bench/SessaoDaCorrida.h"

namespace {

using compras_bench::Sessao;

// Measures the check of a 500-item invoice against its purchase order, first as the stored
// procedure alone, then as the button click that also saves the verdict. Abre loads one invoice,
// one order and their items, with a shortage planted on every tenth material. Each iteration
// starts with an untimed Reabre, so the benchmarks can share the base in any order. Leituras is
// the bare counterpart of both: the raw validation is just that call, and the raw close adds one
// UPDATE. The layer benchmarks end by comparing the stored result with what the planted rows
// should give.
constexpr int kItens = 500;

// The bench's rows on a test database of its own.
std::unique_ptr<db::Connection> Abre() {
  auto c = database::NewTestDatabase();
  const double hoje = std::floor(db::NowLocal());
  compras_bench::EmpresaComIndice(*c);
  c->Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA)"
             " VALUES (1, 'Compra de insumos', 1)");
  c->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (1, 'Insumos', 1)");
  c->Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, SITUACAO)"
             " VALUES (1, 1, '04252011000110', 'Insumos', 'MS', 'A')");
  c->Execute("INSERT INTO TALVO_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO)"
             " VALUES (1, '01', 'Nota fiscal', 0)");
  c->ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE,"
                 " ESPECIE, SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM,"
                 " DATA_ENTRADA, DATA_EMISSAO, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL)"
                 " VALUES (1, 1, 1, '1', 'NF', 'A', 1, 1, '1', 'M', :d, :d, 1, 0, 0)",
                 {db::Param{"d", db::Value(hoje), true}});
  // The order is named in two ways: the delivery row uses ID_ORDEM_COMPRA, the order items use
  // number 1 and year 2026. Those literals have to stay equal to the ones in the ITEM_COMPRA
  // insert below.
  c->Execute("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, NUMERO_ORDEM_COMPRA,"
             " ANO_ORDEM_COMPRA) VALUES (1, 1, 1, 2026)");
  c->Execute("INSERT INTO TALVO_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, ID_ORDEM_COMPRA,"
             " SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1, 1)");
  c->StartTransaction();
  auto material = c->Prepare("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (:m, :d)");
  auto item = c->Prepare("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
                         " CODIGO_MATERIAL, QUANTIDADE, CODIGO_UNIDADE_MEDIDA, VALOR_UNITARIO, VALOR_TOTAL)"
                         " VALUES (:m, 1, :m, :q, 'UN', 2.5, :t)");
  auto compra = c->Prepare("INSERT INTO TALVO_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA,"
                           " CODIGO_MATERIAL, APROVADO, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO)"
                           " VALUES (:m, 1, 2026, :m, 1, 10, 0, 2.5)");
  for (int m = 1; m <= kItens; ++m) {
    // Material 10 comes with 8 against 10 ordered, total 8 x 2.5 = 20; material 11 comes with 10,
    // total 25. The multiples of ten up to 500 make 50 shortages, and with a unit price of 2.5 on
    // both sides the quantity is the only difference.
    const double q = m % 10 == 0 ? 8 : 10;
    material.BindAll({{"m", m}, {"d", "Material " + std::to_string(m)}});
    material.Step();
    material.Reset();
    item.BindAll({{"m", m}, {"q", q}, {"t", q * 2.5}});
    item.Step();
    item.Reset();
    compra.BindAll({{"m", m}});
    compra.Step();
    compra.Reset();
  }
  c->Commit();
  c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  return c;
}

Sessao& Base() { return compras_bench::DaCorrida<Abre>(); }

// Puts the base back as Abre left it, for the one invoice it holds. The old divergences have to go
// because Leituras numbers its rows from 1 each time and would repeat their ids.
void Reabre(Sessao& s) {
  s.c->Execute("DELETE FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA");
  s.c->Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'A'");
}

// What the validation reads, bare, and its rewrite of the rows: the items by material against the
// order's pending quantity and price, the reception, the payables rule, one insert per divergence.
void Leituras(Sessao& s) {
  s.c->StartTransaction();
  // The join is by material alone and relies on one invoice item and one order item per material.
  // With two invoice items of the same material the order row would be summed twice, giving 20
  // pending instead of 10.
  auto st = s.c->Prepare(
      "SELECT I.CODIGO_MATERIAL, SUM(I.QUANTIDADE), MAX(I.VALOR_UNITARIO), SUM(IC.QUANTIDADE - IC.QUANTIDADE_RECEBIDA),"
      "       MAX(IC.VALOR_UNITARIO)"
      "  FROM TALVO_MAT.ITEM_ENTRADA I"
      "  JOIN TALVO_MAT.ITEM_COMPRA IC ON IC.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
      " WHERE I.SEQUENCIAL_NOTA_ENTRADA = 1 GROUP BY I.CODIGO_MATERIAL ORDER BY I.CODIGO_MATERIAL");
  auto insere = s.c->Prepare("INSERT INTO TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA,"
                             " SEQUENCIAL_NOTA_ENTRADA, TIPO, SITUACAO, TIPO_DIVERGENCIA, DESCRICAO, VALOR_A, VALOR_B)"
                             " VALUES (:i, 1, 'A', 'P', 'QT', 'abaixo', '8', '10')");
  int n = 0;
  // Columns count from zero: 1 is the invoiced quantity, 3 the quantity still pending. Material 10
  // compares 8 with 10 and gets a row; material 11 compares 10 with 10 and gets none. The exact
  // float comparison holds because these are small whole numbers.
  while (st.Step())
    if (st.Column(1).AsFloat() != st.Column(3).AsFloat()) {
      insere.BindAll({{"i", ++n}});
      insere.Step();
      insere.Reset();
    }
  s.c->QueryValue("SELECT 1 FROM TALVO_VEN.RECEPCAO_PRODUTO R WHERE R.NUMERO_NOTA_ENTRADA = 1");
  // Runs after the inserts and in their transaction, so it counts the 50 rows just written with
  // SITUACAO 'P'. The value is dropped; only the cost of reading it matters.
  s.c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = 1"
                  " AND SITUACAO <> 'R'");
  s.c->Commit();
}

void BM_ValidarNota_Layer(benchmark::State& state) {
  Sessao& s = Base();
  db::bench::RoundTripCounters idas(*s.c);
  for (auto _ : state) {
    state.PauseTiming();
    Reabre(s);
    state.ResumeTiming();
    // The transaction is opened and committed inside the timed part, as Leituras does, so both
    // sides pay for the commit.
    s.c->StartTransaction();
    db::Params p{{"n", 1}};
    s.c->Execute("BEGIN TALVO_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:n); END;", p);
    s.c->Commit();
  }
  idas.Report(state);
  // Counts the rows left by the last iteration, whatever their type, so an extra divergence fails
  // the run just as a missing one does.
  if (s.c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA_DIVERGENCIA").AsInteger() != kItens / 10)
    state.SkipWithError("not the 50 warnings");
}
BENCHMARK(BM_ValidarNota_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ValidarNota_Raw(benchmark::State& state) {
  Sessao& s = Base();
  for (auto _ : state) {
    state.PauseTiming();
    Reabre(s);
    state.ResumeTiming();
    Leituras(s);
  }
}
BENCHMARK(BM_ValidarNota_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

// Answers with the default reply at once, so no box waits for a click. A message is no failure
// here, as the stored SITUACAO decides; the last text only helps to explain an error.
struct Silencio : ui::MessageService {
  int quantas = 0;
  std::string ultima;
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    ++quantas;
    ultima = r.text;
    return {};
  }
};
// The divergence dialog the verdict shows is closed at once.
struct FechaDialogos : ui::ModalRunner {
  // The form is never run: the caller just gets mrOk back, as if the dialog had been accepted.
  int Run(ui::Form&) override { return ui::mrOk; }
};

void BM_FechaNota500Itens_Layer(benchmark::State& state) {
  Sessao& s = Base();
  ui::Application app;
  auto mensagens = std::make_shared<Silencio>();
  ui::ScopedMessageService servico(mensagens);
  // The previous runner is kept and put back at the end, after the list is freed, so later
  // benchmarks do not inherit this one.
  auto anterior = ui::SetModalRunner(std::make_shared<FechaDialogos>());
  auto* lista = ui::Form::Create<TF_Nota_Entrada_Novo>(&app);
  F_Nota_Entrada_Novo = lista;
  lista->FormShow(lista);
  TF_Nota_Entrada_Detalhe_Novo& d = *lista->Detalhe;
  d.MainTable = &lista->Q_Nota_Entrada;
  if (!lista->Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1))) state.SkipWithError("no invoice 1");
  db::bench::RoundTripCounters idas(*s.c);
  for (auto _ : state) {
    state.PauseTiming();
    Reabre(s);
    // Reabre changed the invoice behind the dataset's back, so the list is reopened to read
    // SITUACAO 'A' again. Reopening loses the position, hence the new Locate before Edit. The
    // caption is set again so that each click starts from the same button text.
    lista->Q_Nota_Entrada.Close();
    lista->Q_Nota_Entrada.Open();
    lista->Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1));
    lista->Q_Nota_Entrada.Edit();
    d.b_conferir_nota->SetCaption("&Fechar Nota");
    state.ResumeTiming();
    try {
      d.b_conferir_notaClick(d.b_conferir_nota);
    } catch (const std::exception& e) {
      state.SkipWithError((std::string(e.what()) + " " + mensagens->ultima).c_str());
      break;
    }
  }
  idas.Report(state);
  // Read from the table, not from the form, so it proves that the save arrived. The shortages
  // should leave 'V', the same value the raw benchmark writes.
  if (s.c->QueryValue("SELECT SITUACAO FROM TALVO_MAT.NOTA_ENTRADA").AsString() != "V")
    state.SkipWithError(("not closed with warnings: " + mensagens->ultima).c_str());
  ui::Free(lista);
  ui::SetModalRunner(anterior);
}
BENCHMARK(BM_FechaNota500Itens_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FechaNota500Itens_Raw(benchmark::State& state) {
  Sessao& s = Base();
  for (auto _ : state) {
    state.PauseTiming();
    Reabre(s);
    state.ResumeTiming();
    // Leituras has already committed when it returns, so the UPDATE below is not part of its
    // transaction.
    Leituras(s);
    s.c->Execute("UPDATE TALVO_MAT.NOTA_ENTRADA SET SITUACAO = 'V' WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
  }
}
BENCHMARK(BM_FechaNota500Itens_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
