// One desk on a fresh demo, round after round, through the screens' own routines: a copy of load
// list 1 (its two orders for clients 1 and 2) billed by the billing screen with its titles' bank
// slips, the dot-matrix slip run of "Notas Faturadas" → "&Boleto" over the list's invoices, and a
// title to pay split into three instalments by "G&erar Parcelas". Each round draws numbers from
// the counters the demo filled (load lists, orders, invoices, titles, slips' "nosso número",
// instalments), so a counter left below the demo's own rows meets them within the run.
//
//   talvo_carga_demo [--rodadas N] [--servidor]
//
// On the embedded file by default; --servidor on a database of its own on the server TALVO_PG
// names. Every failure a round meets is counted with the text its clerk saw; at the end the
// database is asked whether any number was given twice (the "nosso número" of each account
// compared as a number: "18" and "00000000018" are one). Exit status 0 when every round went
// through and nothing was numbered twice, 1 otherwise, 77 when --servidor names no server.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/CargaComum.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "database/Schema.h"
#include "database/demo/DemoTemplate.h"
#include "finance/BoletoFaturamento.h"
#include "finance/U_GerarParcelasContasPagar.h"
#include "finance/U_Titulo_Pagar.h"
#include "finance/U_Titulo_Pagar_Detalhe.h"
#include "foundation/LibraryApplication.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/slip/Titulo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Testing.h"
#include "printing/U_ImprimeBoletosNotaSaida.h"

namespace fs = std::filesystem;

namespace {

// Copies the rows of `tabela` that `onde` picks, each column as it is but those `troca` gives.
void CopiaLinhas(db::Connection& c, const std::string& tabela, const std::string& onde, const db::Params& p,
                 const std::map<std::string, db::Value>& troca) {
  db::Statement s = c.Prepare("SELECT * FROM " + tabela + " WHERE " + onde);
  s.BindAll(p);
  while (s.Step()) {
    std::string colunas, valores;
    db::Params linha;
    for (int i = 0; i < s.ColumnCount(); ++i) {
      std::string nome = s.ColumnName(i);
      std::transform(nome.begin(), nome.end(), nome.begin(), [](unsigned char ch) { return std::toupper(ch); });
      const auto t = troca.find(nome);
      colunas += (i ? ", " : "") + nome;
      valores += (i ? ", :" : ":") + nome;
      linha.push_back({nome, t == troca.end() ? s.Column(i) : t->second});
    }
    c.ExecuteWith("INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + valores + ")", linha);
  }
}

int64_t Proximo(db::Connection& c, const char* sequencia) {
  return c.QueryValue(std::string("SELECT ") + sequencia + ".NEXTVAL FROM DUAL").AsInteger();
}

struct Mesa {
  std::unique_ptr<db::Connection> c;
  TDataModule_Library modulo;
  ui::Application app;
  std::shared_ptr<carga::BalcaoQueConfirma> balcao = std::make_shared<carga::BalcaoQueConfirma>();
  std::shared_ptr<ui::testing::ScriptedDialogs> dialogos = std::make_shared<ui::testing::ScriptedDialogs>();
  std::map<std::string, std::vector<std::string>> falhas;  // by operation and kind, the texts seen
  int erros = 0;

  // Runs one operation; what it raised or showed is counted under its kind, and an open
  // transaction is undone so the next round starts clean.
  template <class F>
  bool Opera(const char* op, int rodada, F&& corpo) {
    balcao->erro.clear();
    balcao->textos.clear();
    std::string classe, texto;
    try {
      corpo();
    } catch (const ui::EAbort&) {
      // The screen stopped after what it last showed the clerk.
      classe = "recusa";
      texto = balcao->textos.empty() ? std::string() : balcao->textos.back();
    } catch (const db::DbError& e) {
      char nome[16];
      std::snprintf(nome, sizeof nome, "ORA-%05d", e.Code());
      classe = nome;
      texto = e.what();
    } catch (const std::exception& e) {
      classe = "excecao";
      texto = e.what();
    }
    if (classe.empty() && !balcao->erro.empty()) {
      classe = "mensagem";
      texto = balcao->erro;
    }
    if (c->InTransaction()) {
      if (classe.empty()) classe = "transacao-aberta";
      c->Rollback();
    }
    if (classe.empty()) return true;
    ++erros;
    auto& lista = falhas[std::string(op) + " " + classe];
    if (lista.size() < 3) lista.push_back("rodada " + std::to_string(rodada) + ": " + texto);
    return false;
  }

  // A copy of load list 1 for today, its freight closed: its two orders and their items under
  // new keys.
  int64_t NovoRomaneio() {
    const int64_t romaneio = Proximo(*c, "TALVO_VEN.SQ_ROMANEIO");
    const double hoje = std::floor(c->SysDate());
    c->StartTransaction();
    CopiaLinhas(*c, "TALVO_VEN.ROMANEIO", "SEQUENCIAL_ROMANEIO = 1", {},
                {{"SEQUENCIAL_ROMANEIO", db::Value(romaneio)}, {"DATA", db::Value(hoje + 0.4)},
                 {"DATA_FECHAMENTO_FRETE", db::Value(hoje + 0.4)}});
    for (int modelo : {2101, 2102}) {
      const int64_t pedido = Proximo(*c, "TALVO_VEN.SQ_PEDIDO");
      CopiaLinhas(*c, "TALVO_VEN.PEDIDO", "SEQUENCIAL_PEDIDO = :p", {{"p", db::Value(modelo)}},
                  {{"SEQUENCIAL_PEDIDO", db::Value(pedido)}, {"NUMERO_PEDIDO", db::Value(pedido)},
                   {"SEQUENCIAL_ROMANEIO", db::Value(romaneio)}, {"DATA_EMISSAO", db::Value(hoje)}});
      db::Statement itens = c->Prepare("SELECT SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p");
      itens.BindAll({{"p", db::Value(modelo)}});
      std::vector<int64_t> chaves;
      while (itens.Step()) chaves.push_back(itens.Column(0).AsInteger());
      for (int64_t item : chaves)
        CopiaLinhas(*c, "TALVO_VEN.ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO = :i", {{"i", db::Value(item)}},
                    {{"SEQUENCIAL_ITEM_PEDIDO", db::Value(Proximo(*c, "TALVO_VEN.SQ_ITEM_PEDIDO"))},
                     {"SEQUENCIAL_PEDIDO", db::Value(pedido)}});
    }
    c->Commit();
    return romaneio;
  }

  // The billing screen on today's apt load lists of company 1: the list chosen, billed.
  void Fatura(int64_t romaneio) {
    TF_Faturamento* tela = app.CreateForm<TF_Faturamento>();
    struct Fecha {
      TF_Faturamento* t;
      ~Fecha() { ui::Free(t); }
    } fecha{tela};
    tela->Show();
    tela->SelecionaEmpresa(1);
    tela->pgcPrincipal->SetActivePage(tela->tbsFaturamento);
    tela->cbAptosFaturar->SetChecked(true);
    tela->b_executaClick(tela);
    if (!tela->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio)))
      throw std::runtime_error("o romaneio " + std::to_string(romaneio) + " não aparece entre os aptos");
    tela->faturar();
    if (c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = :r", {{"r", romaneio}})
            .AsInteger() == 0)
      throw std::runtime_error("o faturamento não gerou nota do romaneio " + std::to_string(romaneio));
  }

  // "&Boleto" of the list's invoices on the dot-matrix route: every invoice selected, the
  // proposed first number typed twice, the job sent.
  void ImprimeBoletos(int64_t romaneio, print::Captura& captura) {
    auto* d = ui::Form::Create<TF_Nota_Faturada_Detalhe_Impressao>(&app);
    struct Fecha {
      TF_Nota_Faturada_Detalhe_Impressao* d;
      ~Fecha() {
        F_Nota_Faturada_Detalhe_Impressao = nullptr;
        ui::Free(d);
      }
    } fecha{d};
    F_Nota_Faturada_Detalhe_Impressao = d;
    d->Empresa = 1;
    d->Q_Nota.ParamByName("romaneio").SetAsFloat(static_cast<double>(romaneio));
    d->Q_Nota.Open();
    d->DezeziDateTimeEdit1->SetEnabled(false);
    d->FormShow(nullptr);
    if (d->Q_Nota.IsEmpty()) return;  // every title has its slip from the billing run
    const size_t antes = captura.Trabalhos().size();
    for (const double banco : {1.0, 237.0}) {
      d->CheckBox1Click(nullptr);
      d->DBGrid1->ClearSelection();
      bool algum = false;
      for (d->Q_Nota.First(); !d->Q_Nota.Eof(); d->Q_Nota.Next())
        if (d->Q_Nota.FieldByName("CODIGO_BANCO").AsFloat() == banco) {
          d->DBGrid1->SetCurrentRowSelected(true);
          algum = true;
        }
      if (!algum) continue;
      d->CurrencyEdit1->SetValue(banco);
      d->CurrencyEdit1Exit(d->CurrencyEdit1);
      const double proposta = d->boleto_1->Value();
      d->boleto_1->SetValue(proposta == 0 ? 1 : proposta);
      d->boleto_2->SetValue(d->boleto_1->Value());
      d->b_imprimeClick(nullptr);
      if (!balcao->erro.empty()) return;
    }
    if (captura.Trabalhos().size() == antes)
      throw std::runtime_error("nenhum boleto saiu (" + std::to_string(d->Q_Nota.RecordCount()) + " notas; " + (balcao->textos.empty() ? std::string() : balcao->textos.back()) + ")");
  }

  // A title to pay (a copy of the demo's agreement title 9009 under a number of its own) split
  // into three instalments, month after month, in the title's detail.
  void GeraParcelas(int rodada) {
    const int64_t chave = Proximo(*c, "TALVO_FIN.SQ_TITULO_PAGAR");
    const std::string numero = "CD" + std::to_string(rodada);
    c->StartTransaction();
    CopiaLinhas(*c, "TALVO_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR = 9009", {},
                {{"SEQUENCIAL_TITULO_PAGAR", db::Value(chave)}, {"NUMERO_TITULO", db::Value(numero)}});
    c->Commit();
    TF_Titulo_Pagar* lista = CriaTitulosPagar(&app);
    struct Fecha {
      TF_Titulo_Pagar* l;
      ~Fecha() { ui::Free(l); }
    } fecha{lista};
    AbreTituloPagar(*lista, static_cast<double>(chave));
    lista->Detalhe->MainTable = &lista->Q_TituloPagar;
    lista->Detalhe->DoShowing();
    dialogos->On("TF_GerarParcelasContasPagar", [](ui::Form& f) {
      auto& p = static_cast<TF_GerarParcelasContasPagar&>(f);
      p.Edit1->SetText("3");
      p.B_OK->Click();
      return ui::mrOk;
    });
    lista->Detalhe->b_parcela->Click();
    dialogos->Remove("TF_GerarParcelasContasPagar");
    if (c->QueryValue("SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE :n",
                      {{"n", numero + "-%"}})
            .AsInteger() != 3)
      throw std::runtime_error("as parcelas do título " + numero + " não foram gravadas");
  }
};

// The values of a one-column statement, joined by commas ("-" when none).
std::string Lista(db::Connection& c, const std::string& sql) {
  const std::string v = carga::ValoresDaColuna(c, sql);
  return v.empty() ? "-" : v;
}

// What the database holds twice at the end: every number the rounds drew, each by the rule its
// key keeps. Each statement lists what breaks it.
int Confere(db::Connection& c) {
  const struct {
    const char* nome;
    const char* sql;
  } regras[] = {
      {"\"nosso número\" repetido numa conta (comparado como número)",
       "SELECT SEQUENCIAL_CONTA_CORRENTE || ':' || TO_NUMBER(NUMERO_TITULO_BANCO) FROM TALVO_FIN.TITULO_RECEBER"
       " WHERE NUMERO_TITULO_BANCO IS NOT NULL AND NUMERO_TITULO_BANCO <> '.'"
       " GROUP BY SEQUENCIAL_CONTA_CORRENTE, TO_NUMBER(NUMERO_TITULO_BANCO) HAVING COUNT(*) > 1"},
      {"número de nota repetido por empresa, espécie e série",
       "SELECT CODIGO_EMPRESA || ':' || ESPECIE || ':' || SERIE || ':' || NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA"
       " WHERE SITUACAO <> 'G' GROUP BY CODIGO_EMPRESA, ESPECIE, SERIE, NOTA_SAIDA HAVING COUNT(*) > 1"},
      {"número de título a receber repetido por empresa",
       "SELECT CODIGO_EMPRESA || ':' || NUMERO_TITULO FROM TALVO_FIN.TITULO_RECEBER"
       " GROUP BY CODIGO_EMPRESA, NUMERO_TITULO HAVING COUNT(*) > 1"},
      {"parcela a pagar repetida por empresa, fornecedor e espécie",
       "SELECT CODIGO_EMPRESA || ':' || CODIGO_FORNECEDOR || ':' || NUMERO_TITULO FROM TALVO_FIN.TITULO_PAGAR"
       " GROUP BY CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO HAVING COUNT(*) > 1"},
  };
  int falhas = 0;
  for (const auto& r : regras) {
    const std::string achados = Lista(c, r.sql);
    std::printf("  %s: %s\n", r.nome, achados.c_str());
    if (achados != "-") ++falhas;
  }
  return falhas;
}

}  // namespace

int main(int argc, char** argv) {
  int rodadas = 3000;
  bool servidor = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rodadas" && i + 1 < argc) rodadas = static_cast<int>(std::strtol(argv[++i], nullptr, 10));
    else if (a == "--servidor") servidor = true;
    else {
      std::fprintf(stderr, "opção desconhecida: %s\n", a.c_str());
      return 2;
    }
  }
  if (servidor && !std::getenv("TALVO_PG")) {
    std::printf("sem servidor: TALVO_PG não nomeia um servidor PostgreSQL\n");
    return 77;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (servidor) setenv("TALVO_TEST_BACKEND", "postgresql", 1);
  QApplication qt(argc, argv);
  database::RegisterPackages();
  RegistraLayoutsBoletosNotaSaida();
  InstalaBoletoFaturamento();
  const fs::path pasta = fs::temp_directory_path() / ("talvo-carga-demo-" + std::to_string(::getpid()));
  fs::remove_all(pasta);
  fs::create_directories(pasta);
  slip::Titulo::DefinePastaSaida(QString::fromStdString(pasta.string()));
  int saida = 1;
  try {
    database::DemoCredentials cred;
    cred.password = "carga";
    cred.rolePassword = "papel-carga";
    Mesa m;
    if (servidor) {
      m.c = database::NewServerDemoDatabase(cred);
    } else {
      database::CopyDemoDatabase((pasta / "demo.db").string(), cred);
      m.c = db::Connection::OpenFile((pasta / "demo.db").string());
    }
    m.c->Login("DEMO", "carga");
    ui::ScopedMessageService mensagens(m.balcao);
    ui::ScopedModalRunner runner(m.dialogos);
    DataModule_Library = &m.modulo;
    m.modulo.Database1.AttachHandle(m.c.get());
    m.c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
    Application = &m.app;
    print::Captura captura;
    const auto inicio = std::chrono::steady_clock::now();
    const auto notas = [&] {
      return m.c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA").AsInteger();
    };
    const int64_t notasAntes = notas();
    int faturados = 0;  // load lists billed without a failure
    for (int r = 1; r <= rodadas; ++r) {
      int64_t romaneio = 0;
      m.Opera("romaneio", r, [&] { romaneio = m.NovoRomaneio(); });
      if (romaneio) {
        if (m.Opera("faturamento", r, [&] { m.Fatura(romaneio); })) ++faturados;
        m.Opera("boletos", r, [&] { m.ImprimeBoletos(romaneio, captura); });
        // The list's day is over: the billing screen's "Hoje" shows a day's lists, not the run's.
        m.Opera("romaneio", r, [&] {
          m.c->ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET DATA = DATA - :d WHERE SEQUENCIAL_ROMANEIO = :r",
                           {{"d", 1 + r % 300}, {"r", romaneio}});
        });
      }
      m.Opera("parcelas", r, [&] { m.GeraParcelas(r); });
      if (r % 250 == 0 || r == rodadas) {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        std::printf("%s: %d de %d rodadas, %.0f s, %d falhas\n", servidor ? "servidor" : "arquivo", r, rodadas, s,
                    m.erros);
        std::fflush(stdout);
      }
    }
    std::printf("%s, %d rodadas: faturamento, boletos e parcelas a pagar\n", servidor ? "servidor" : "arquivo", rodadas);
    std::printf("  notas: %s; títulos a receber com nosso número: %s; parcelas a pagar: %s\n",
                Lista(*m.c, "SELECT COUNT(*) FROM TALVO_MAT.NOTA_SAIDA").c_str(),
                Lista(*m.c, "SELECT COUNT(*) FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL").c_str(),
                Lista(*m.c, "SELECT COUNT(*) FROM TALVO_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'CD%-%'").c_str());
    std::printf("  nosso número por conta (conta: títulos, maior): %s\n",
                Lista(*m.c, "SELECT SEQUENCIAL_CONTA_CORRENTE || ': ' || COUNT(*) || ', ' || MAX(TO_NUMBER(NUMERO_TITULO_BANCO))"
                            "  FROM TALVO_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL AND NUMERO_TITULO_BANCO <> '.'"
                            " GROUP BY SEQUENCIAL_CONTA_CORRENTE ORDER BY SEQUENCIAL_CONTA_CORRENTE").c_str());
    for (const auto& [tipo, textos] : m.falhas) {
      std::printf("  falha %s:\n", tipo.c_str());
      for (const auto& t : textos) std::printf("    %s\n", t.c_str());
    }
    const int repetidos = Confere(*m.c);
    // A second check of the billing apart from each list's own: the run made invoices, at least
    // one per list billed without a failure.
    const int64_t notasFeitas = notas() - notasAntes;
    const bool faturou = rodadas == 0 || (notasFeitas > 0 && notasFeitas >= faturados);
    if (!faturou)
      std::printf("  FALHOU: %lld notas novas para %d romaneios faturados em %d rodadas\n",
                  static_cast<long long>(notasFeitas), faturados, rodadas);
    saida = m.erros == 0 && repetidos == 0 && faturou ? 0 : 1;
    m.modulo.Database1.DetachHandle();
    DataModule_Library = nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  fs::remove_all(pasta);
  return saida;
}
