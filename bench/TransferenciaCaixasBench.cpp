// Moving 2,000 shipped boxes "all" from one order to another and back with the
// transfer window, between two local orders and between a local order and one
// of the master database, against the bare statements that move the same lots.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "database/Schema.h"
#include "edoc/U_ExportacaoProdutosExpedidos.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCaixas = 2000;

void Base(db::Connection& c, bool master) {
  c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (10, '101', 'Picanha')");
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'Mercado Central')");
  if (master) {
    c.Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (900, 1, 7, 'A')");
    c.Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (9001, 900, 10)");
    return;
  }
  for (int p : {100, 200}) {
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (:p, 1, 7, 'E')",
                  {{"p", p}});
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (:i, :p, 10)",
                  {{"i", p * 10 + 1}, {"p", p}});
  }
  c.StartTransaction();
  for (int i = 1; i <= kCaixas; ++i)
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
                  " SEQUENCIAL_PRODUTO, NUMERO_CAIXA, PESO, QUANTIDADE) VALUES (TALVO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, 1001, 100, 10, :c, 12.5, 1)",
                  {{"c", "CX" + std::to_string(i)}});
  c.Commit();
}

// The user says Yes to every question.
class Sim : public ui::MessageService {
public:
  ui::MessageReply Show(const ui::MessageRequest&) override {
    ui::MessageReply r;
    r.result = ui::IDYES;
    return r;
  }
};

struct Ambiente {
  Ambiente() {
    master = fs::temp_directory_path() / ("talvo-bench-master-" + std::to_string(::getpid()) + ".db");
    Remove();
    {
      auto m = database::NewTestDatabase();
      Base(*m, true);
      const auto image = m->Image();
      std::ofstream out(master, std::ios::binary);
      out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    conexao = database::NewTestDatabase();
    Base(*conexao, false);
    conexao->AttachLink("MASTER", master.string());
    DataModule_Library = &modulo;
    modulo.Database1.AttachHandle(conexao.get());
  }
  ~Ambiente() {
    modulo.Database1.DetachHandle();
    conexao.reset();
    Remove();
  }
  void Remove() {
    for (const char* s : {"", "-wal", "-shm", "-seq", "-seq-wal", "-seq-shm"}) fs::remove(master.string() + s);
  }
  fs::path master;
  std::unique_ptr<db::Connection> conexao;
  TDataModule_Library modulo;
};

Ambiente& Amb() {
  static Ambiente a;
  return a;
}

int64_t Caixas(double pedido, bool remoto) {
  return Amb()
      .conexao
      ->QueryValue(std::string("SELECT COUNT(*) FROM TALVO_VEN.ITEM_PEDIDO_LOTE") + (remoto ? "@MASTER" : "") +
                       " L JOIN TALVO_VEN.ITEM_PEDIDO" + (remoto ? "@MASTER" : "") +
                       " I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = :p",
                   {{"p", pedido}})
      .AsInteger();
}

// There and back with the window: ">>" then "<<".
void IdaEVolta(benchmark::State& state, double destino, bool remoto) {
  Amb();
  auto sim = std::make_shared<Sim>();
  ui::ScopedMessageService mensagens(sim);
  ui::Application app;
  Application = &app;
  for (auto _ : state) {
    auto* f = ui::Form::Create<TF_ExportacaoProdutosExpedidos>(&app);
    f->nedtPedOrigem->SetValue(100);
    f->nedtPedOrigemExit(f->nedtPedOrigem);
    f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
    f->nedtPedDestino->SetValue(destino);
    f->nedtPedDestinoExit(f->nedtPedDestino);
    f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
    f->btnOrigemDestinoTodosClick(f->btnOrigemDestinoTodos);
    if (Caixas(destino, remoto) != kCaixas) state.SkipWithError("not every box moved");
    f->btnDestinoOrigemTodosClick(f->btnDestinoOrigemTodos);
    ui::Free(f);
  }
  Application = nullptr;
  if (Caixas(100, false) != kCaixas) state.SkipWithError("not every box came back");
  state.SetItemsProcessed(state.iterations() * kCaixas * 2);
}

void BM_TransferenciaLocal_Layer(benchmark::State& state) { IdaEVolta(state, 200, false); }
BENCHMARK(BM_TransferenciaLocal_Layer)->Unit(benchmark::kMillisecond);

void BM_TransferenciaLocal_Raw(benchmark::State& state) {
  db::Connection& c = *Amb().conexao;
  for (auto _ : state) {
    for (int item : {2001, 1001}) {
      c.StartTransaction();
      auto st = c.Prepare("SELECT ID_ITEM_PEDIDO_LOTE FROM TALVO_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = :i");
      st.Bind("i", db::Value(item == 2001 ? 1001 : 2001));
      std::vector<db::Value> lotes;
      while (st.Step()) lotes.push_back(st.Column(0));
      for (const db::Value& l : lotes)
        c.ExecuteWith("UPDATE TALVO_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = :i WHERE ID_ITEM_PEDIDO_LOTE = :l",
                      {{"i", item}, {"l", l}});
      c.Commit();
    }
  }
  state.SetItemsProcessed(state.iterations() * kCaixas * 2);
}
BENCHMARK(BM_TransferenciaLocal_Raw)->Unit(benchmark::kMillisecond);

void BM_TransferenciaMaster_Layer(benchmark::State& state) { IdaEVolta(state, 900, true); }
BENCHMARK(BM_TransferenciaMaster_Layer)->Unit(benchmark::kMillisecond);

void BM_TransferenciaMaster_Raw(benchmark::State& state) {
  db::Connection& c = *Amb().conexao;
  const char* copia =
      "INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE%D (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO,"
      " NUMERO_CAIXA, PESO, QUANTIDADE) SELECT TALVO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL%D, :i, SEQUENCIAL_PRODUTO,"
      " NUMERO_CAIXA, PESO, QUANTIDADE FROM TALVO_VEN.ITEM_PEDIDO_LOTE%O WHERE ID_ITEM_PEDIDO_LOTE = :l";
  auto texto = [](std::string s, bool paraMaster) {
    for (size_t p; (p = s.find("%D")) != std::string::npos;) s.replace(p, 2, paraMaster ? "@MASTER" : "");
    for (size_t p; (p = s.find("%O")) != std::string::npos;) s.replace(p, 2, paraMaster ? "" : "@MASTER");
    return s;
  };
  for (auto _ : state) {
    for (bool paraMaster : {true, false}) {
      c.StartTransaction();
      const std::string o = paraMaster ? "" : "@MASTER";
      auto st = c.Prepare("SELECT ID_ITEM_PEDIDO_LOTE FROM TALVO_VEN.ITEM_PEDIDO_LOTE" + o +
                          " WHERE SEQUENCIAL_ITEM_PEDIDO = :i");
      st.Bind("i", db::Value(paraMaster ? 1001 : 9001));
      std::vector<db::Value> lotes;
      while (st.Step()) lotes.push_back(st.Column(0));
      for (const db::Value& l : lotes) {
        c.ExecuteWith(texto(copia, paraMaster), {{"i", paraMaster ? 9001 : 1001}, {"l", l}});
        c.ExecuteWith("DELETE FROM TALVO_VEN.ITEM_PEDIDO_LOTE" + o + " WHERE ID_ITEM_PEDIDO_LOTE = :l", {{"l", l}});
      }
      c.Commit();
    }
  }
  state.SetItemsProcessed(state.iterations() * kCaixas * 2);
}
BENCHMARK(BM_TransferenciaMaster_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
