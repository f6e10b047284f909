// A clerk in talvo-host on the demo database ties supplier 13320's NF-e 4.00 6320 to what it settles,
// through the loaded plug-in: "Módulos" → "Notas Entrada" → "Dados XML" → the NF-e by its key →
// today's entry date and category 13365 "Devolução de mercadoria" → "Boletim Ocorrência" shows and
// the occurrence report of the card-paid sale is added through its lookup; in category 13366
// "Despesas de contrato" the expense contract and its overdue instalment are chosen through their
// lookups and leaving the due date warns. Runs on a virtual X display (Xvfb) with the real plug-in.
#include <gtest/gtest.h>

#include <QTabWidget>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "edoc/tests/FakeManagerService.h"
#include "foundation/C_PesquisaGlobalCriterio.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/DataSet.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Vinculos-Xml-8c2d";
constexpr const char* kRolePassword = "ROLE8VINCXML";

using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::kDocumentos;
using host_test::nota_entrada::kNFe400;
using host_test::nota_entrada::Ativa;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

using host_test::nota_entrada::LeArquivo;

std::string T(db::Field& f) { return f.IsNull() ? "-" : f.AsString(); }

// The rows a grid of the screen shows: the named fields of each, joined.
std::string Linhas(ui::Form& f, const char* grade, std::initializer_list<const char*> campos) {
  auto* g = f.Find<ui::GridView>(grade);
  db::DataSet* d = g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
  if (!d) return "<sem grade>";
  std::string s;
  for (d->First(); !d->Eof(); d->Next()) {
    std::string linha;
    for (const char* c : campos) linha += (linha.empty() ? "" : " ") + T(d->FieldByName(c));
    s += linha + ";";
  }
  return s;
}

std::string Oferecidos(ui::Form& p) {
  auto& q = static_cast<TF_PesquisaGlobalCriterio&>(p).Query;
  std::string s;
  for (q.First(); !q.Eof(); q.Next()) s += q.Fields(0).AsString() + ",";
  return s;
}

class HostDadosXmlVinculos : public host_test::nota_entrada::Balcao {
protected:
  HostDadosXmlVinculos() : Balcao("talvo-host-vinculos-xml", kPassword, kRolePassword) {}

  double Hoje() { return std::floor(Base()->QueryValue("SELECT TRUNC(SYSDATE) FROM DUAL").AsFloat()); }

  // The intake dialog over the NF-e; its import screen given today's date and the category, then
  // `passos` run on it before it is left. Every lookup is answered with the next of `escolhas`
  // (the value of its first column) and what it offered is kept in oferecidas_.
  void Caminha(const std::string& categoria, std::vector<double> escolhas, std::function<void(ui::Form&)> passos) {
    edoc::test::FakeManagerService servico;
    ServicoComNFe(servico, kNFe400, kDocumentos / "nfe" / (kNFe400 + ".xml"));
    Desk balcao;
    // The supplier's open advances are not taken here.
    balcao.Answers([](const std::string& texto) {
      return texto.rfind("Foram localizados adiantamentos", 0) == 0 || texto.rfind("Foi localizado", 0) == 0 ? "Não"
                                                                                                              : "";
    });
    size_t escolha = 0;
    balcao.On("F_PesquisaGlobal5", NaTela([&](ui::Form& p) {
      WaitFor([&] { return p.isActiveWindow(); });
      host_test::Settle();
      oferecidas_ += Oferecidos(p) + "|";
      auto& q = static_cast<TF_PesquisaGlobalCriterio&>(p).Query;
      ASSERT_LT(escolha, escolhas.size());
      EXPECT_TRUE(q.Locate(q.Fields(0).FieldName(), db::Value(escolhas[escolha++])));
      Clica(p, "B_OK");
    }));
    balcao.On("F_Erro", NaTela([&](ui::Form& e) {
      auto* texto = e.Find<ui::Memo>("Memo1");
      erros_ += "  erro «" + (texto ? texto->Text() : std::string("?")) + "»\n";
      WaitFor([&] { return e.isActiveWindow(); });
      host_test::Settle();
      Clica(e, "SpeedButton1");
    }));
    bool vista = false;
    balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", NaTela([&](ui::Form& f) {
      WaitFor([&] { return f.isActiveWindow(); });
      host_test::Settle();
      Digita(f, "edt_Data", db::FormatDateTime("dd/mm/yyyy", Hoje()));
      Digita(f, "edt_CategoriaEntrada", categoria);
      WaitFor([&] { return Linhas(f, "cxGrid1DBBandedTableView1", {"ProdutoPara"}).find(';') != std::string::npos; },
              20000);
      host_test::Settle();
      itens_ = Linhas(f, "cxGrid1DBBandedTableView1", {"ProdutoDe", "ProdutoPara"});
      passos(f);
      vista = true;
      Ativa(&f);
      Clica(f, "B_Sair");
    }));
    ImportaNFe(balcao, kNFe400, vista);
    host_.reset();
    EXPECT_TRUE(vista) << Todas(balcao) << erros_;
    EXPECT_EQ(escolha, escolhas.size()) << oferecidas_;
    mensagens_ = Todas(balcao) + erros_;
  }

  std::string mensagens_, erros_, oferecidas_, itens_;
};

}  // namespace

TEST_F(HostDadosXmlVinculos, TheReturnCategoryTakesTheOccurrenceReportOfTheCardPaidSale) {
  bool grupo = false, regra = false;
  std::string boletins;
  Caminha("13365", {13365}, [&](ui::Form& f) {
    grupo = f.Find<ui::GroupBox>("gbBoletimOcorrencia")->Visible();
    regra = f.Find<ui::GroupBox>("GRB_RegraFinanceira")->Visible();
    Clica(f, "btnAdicionaBO");
    host_test::Settle();
    boletins = Linhas(f, "cxGridBO", {"ID_BOLETIM_OCORRENCIA_DEV", "SEQUENCIAL_PEDIDO", "NF", "TIPO_DEVOLUCAO"});
    f.setWindowState(Qt::WindowNoState);
    f.resize(1500, 780);
    host_test::Settle();
    EXPECT_TRUE(ui::GrabToPng(&f, ShotPath("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Boletim")));
  });
  EXPECT_EQ(itens_, "CX-30 13341;FT-48 13342;") << mensagens_;
  EXPECT_TRUE(grupo);
  EXPECT_EQ(oferecidas_, "13365,|") << mensagens_;
  EXPECT_EQ(boletins, "13365 13365 6365 Integral;") << mensagens_;
  // The save decides "Reembolso" by the card test: the report's sale was paid by card, and the
  // financial-rule group that the save locks is shown once the new return rule applies.
  EXPECT_EQ(Base()->QueryValue("SELECT E.TIPO FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV B"
                               " JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO"
                               " JOIN TALVO_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
                               " WHERE B.ID_BOLETIM_OCORRENCIA_DEV = 13365")
                .AsString(),
            "CT");
  const db::Value inicio = Base()->QueryValue("SELECT INICIO_NOVA_DEV_FINANCEIRA FROM TALVO.CONFIG_TALVO");
  EXPECT_EQ(regra, !inicio.IsNull() && std::floor(inicio.AsFloat()) <= Hoje());
  // Nothing was written: the report is still free.
  EXPECT_TRUE(Base()->QueryValue("SELECT SEQUENCIAL_NOTA_ENTRADA FROM TALVO_VEN.BOLETIM_OCORRENCIA_DEV"
                                 " WHERE ID_BOLETIM_OCORRENCIA_DEV = 13365")
                  .IsNull());
}

TEST_F(HostDadosXmlVinculos, TheContractCategoryTakesTheContractAndItsOverdueInstalmentWarns) {
  std::string contrato, descricao, parcela, valor, vencimento;
  Caminha("13366", {13365, 13365}, [&](ui::Form& f) {
    EXPECT_TRUE(f.Find<ui::GroupBox>("gbContratoDespesas")->Visible());
    Clica(f, "btnContrato");
    host_test::Settle();
    Clica(f, "btnParcela");
    host_test::Settle();
    contrato = f.Find<ui::Edit>("edtContrato")->Text();
    descricao = f.Find<ui::Label>("txtContrato")->Caption();
    parcela = f.Find<ui::Edit>("edtParcela")->Text();
    valor = f.Find<ui::Label>("txtValor")->Caption();
    vencimento = f.Find<ui::DateEdit>("edtDataVencimento")->Text();
    EXPECT_TRUE(ui::GrabToPng(&f, ui::ReviewShotPath("host-importacao-xml-contrato")));
    // Leaving the due date: the instalment fell due before the entry date.
    Digita(f, "edtDataVencimento", vencimento);
    host_test::Settle();
  });
  EXPECT_EQ(oferecidas_, "13365,|13366,13365,|") << mensagens_;
  EXPECT_EQ(contrato, "13365");
  EXPECT_EQ(descricao, "Manutenção de esteiras de embalagem");
  EXPECT_EQ(parcela, "CT13365-1");
  EXPECT_EQ(valor, "1.250,00");
  EXPECT_EQ(vencimento, db::FormatDateTime("dd/mm/yyyy", Hoje() - 5));
  EXPECT_NE(mensagens_.find("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da "
                            "parcela do título do contrato!"),
            std::string::npos)
      << mensagens_;
}
