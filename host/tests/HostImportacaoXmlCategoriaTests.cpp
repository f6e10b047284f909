// A clerk in talvo-host on the demo database gives the entry date and category of supplier 13320's
// documents in the XML import, through the loaded plug-in: "Módulos" → "Notas Entrada" → "Dados XML"
// → the NF-e 4.00 6320 by its key → entry date and category 13340 typed → every item shows the
// firm's material, unit, factor, CFOP and tax codes, from the pairs the demo's earlier imports
// learned before the automatic entry-tax rules start, and from the rules on their start day, whose
// view ("Regras") lists the rules applied; the CT-e 3.00 6322 chosen as a file, in category 13343,
// maps through the CT-e import parameter. Runs on a virtual X display (Xvfb) with the real plug-in.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "edoc/tests/FakeManagerService.h"
#include "host/tests/NotaEntradaClerk.h"
#include "platform/db/DataSet.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/DBVerticalGrid.h"
#include "platform/ui/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPassword = "Senha-Categoria-Xml-5b1c";
constexpr const char* kRolePassword = "ROLE5CATXML";

using host_test::Desk;
using host_test::ShotPath;
using host_test::WaitFor;
using host_test::nota_entrada::kDocumentos;
using host_test::nota_entrada::kNFe400;
using host_test::nota_entrada::kCTe300;
using host_test::nota_entrada::Ativa;
using host_test::nota_entrada::Clica;
using host_test::nota_entrada::Digita;
using host_test::nota_entrada::NaTela;
using host_test::nota_entrada::Todas;

using host_test::nota_entrada::LeArquivo;

std::string T(db::Field& f) { return f.IsNull() ? "-" : f.AsString(); }
std::string N(db::Field& f) { return f.IsNull() ? "-" : db::FormatFloat("0.###", f.AsFloat()); }

// "DE>material unit factor CFOP ICMS IPI PIS/COFINS regras ICMS/IPI/PIS-COFINS rule ids;" of each item
// the grid shows.
std::string Itens(ui::Form& f) {
  auto* g = f.Find<ui::GridView>("cxGrid1DBBandedTableView1");
  db::DataSet* d = g && g->DataSource() ? g->DataSource()->GetDataSet() : nullptr;
  if (!d) return "<sem grade>";
  std::string s;
  for (d->First(); !d->Eof(); d->Next())
    s += T(d->FieldByName("ProdutoDe")) + ">" + T(d->FieldByName("ProdutoPara")) + " " +
         T(d->FieldByName("UnidadeMaterial")) + " " + N(d->FieldByName("FatorConversao")) + " " +
         T(d->FieldByName("CfopPara")) + " " + T(d->FieldByName("IcmsPara")) + " " + T(d->FieldByName("IpiPara")) +
         " " + T(d->FieldByName("CofinsPara")) + " regras " + N(d->FieldByName("id_parametro_imp_ent_ICMS")) + "/" +
         N(d->FieldByName("id_parametro_imp_ent_IPI")) + "/" + N(d->FieldByName("id_parametro_imp_ent_PISCOFINS")) + ";";
  d->First();
  return s;
}

// What one import screen showed once its category was applied.
struct Mapeada {
  std::string itens, categoria;
  bool regras = false;  // the rules button shown
  std::string regrasVistas;  // the rule ids the rules view showed
  std::string correcao;      // the tape's CFOP after each code the clerk typed in its row
};

class HostDadosXmlCategoria : public host_test::nota_entrada::Balcao {
protected:
  HostDadosXmlCategoria() : Balcao("talvo-host-categoria-xml", kPassword, kRolePassword) {}

  double InicioRegras() {
    const db::Value v = Base()->QueryValue("SELECT INICIO_IMPOSTO_ENTRADA_AUTO FROM TALVO.CONFIG_TALVO");
    return v.IsNull() ? 0 : std::floor(v.AsFloat());
  }

  // The intake dialog over the documents of `passos` (a key, or a file for a CT-e), each import
  // screen given its entry date and category, photographed and left.
  struct Passo {
    std::string documento;  // key of an NF-e the manager holds, or a CT-e's file
    std::string data, categoria, foto;
    bool verRegras = false;
    bool corrige = false;  // the clerk types a CFOP the tape's row may not take, then one it may
  };
  std::vector<Mapeada> Caminha(const std::vector<Passo>& passos) {
    edoc::test::FakeManagerService servico;
    ServicoComNFe(servico, kNFe400, kDocumentos / "nfe" / (kNFe400 + ".xml"));
    Desk balcao;
    // The supplier's open advances are not taken here.
    balcao.Answers([](const std::string& texto) {
      return texto.rfind("Foram localizados adiantamentos", 0) == 0 ? "Não" : "";
    });
    std::vector<Mapeada> vistas;
    size_t atual = 0;
    // An error the import raises is kept with the messages and its dialog closed.
    balcao.On("F_Erro", NaTela([&](ui::Form& e) {
      auto* texto = e.Find<ui::Memo>("Memo1");
      erros_ += "  erro «" + (texto ? texto->Text() : std::string("?")) + "»\n";
      WaitFor([&] { return e.isActiveWindow(); });
      host_test::Settle();
      Clica(e, "SpeedButton1");
    }));
    balcao.On("F_Nota_Entrada_Detalhe_Item_RegrasImposto", NaTela([&](ui::Form& r) {
      WaitFor([&] { return r.isActiveWindow(); });
      host_test::Settle();
      // The id each vertical grid shows: the rule the current item took.
      for (const char* grade : {"vgICMS", "vgIPI", "vgPISCOFINS"}) {
        auto* g = r.Find<ui::DBVerticalGrid>(grade);
        std::string id;
        for (int i = 0; g && i < g->RowCount(); ++i)
          if (g->RowField(i).rfind("ID_PARAMETRO_IMP_ENT", 0) == 0) id = g->RowText(i);
        vistas.back().regrasVistas += std::string(grade).substr(2) + "=" + (id.empty() ? "-" : id) + " ";
      }
      EXPECT_TRUE(ui::GrabToPng(&r, ShotPath("host-importacao-xml-regras")));
      Clica(r, "B_Sair");
    }));
    balcao.On("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", NaTela([&](ui::Form& f) {
      WaitFor([&] { return f.isActiveWindow(); });
      host_test::Settle();
      const Passo& p = passos.at(atual);
      Digita(f, "edt_Data", p.data);
      Digita(f, "edt_CategoriaEntrada", p.categoria);
      WaitFor([&] { return Itens(f).find(';') != std::string::npos; }, 20000);
      host_test::Settle();
      Mapeada m;
      m.itens = Itens(f);
      if (auto* l = f.Find<ui::Label>("lblCategoria")) m.categoria = l->Caption();
      auto* regras = f.Find<ui::SpeedButton>("btnVisualizaRegrasImpostos");
      m.regras = regras && regras->Visible();
      vistas.push_back(m);
      if (!p.foto.empty()) {
        // Wide enough for the material band and every code band beside it, scrolled to the codes.
        f.setWindowState(Qt::WindowNoState);
        f.resize(1820, 780);
        host_test::Settle();
        if (auto* g = f.Find<ui::GridView>("cxGrid1DBBandedTableView1"))
          if (QTableView* tabela = g->Table())
            tabela->horizontalScrollBar()->setValue(tabela->horizontalScrollBar()->maximum());
        host_test::Settle();
        EXPECT_TRUE(ui::GrabToPng(&f, ShotPath(p.foto)));
      }
      if (p.corrige) {
        // In the tape's row (FT-48, CFOP 5102 of the supplier: entry CFOPs beginning with 1) the
        // clerk types over the learned CFOP in the cell's editor and confirms with Enter.
        auto* g = f.Find<ui::GridView>("cxGrid1DBBandedTableView1");
        db::DataSet* d = g->DataSource()->GetDataSet();
        for (int i = 0; i < g->ViewRecordCount(); ++i) {
          g->GotoViewRecord(i);
          if (d->FieldByName("ProdutoDe").AsString() == "FT-48") break;
        }
        for (const char* cfop : {"2102", "1101"}) {
          g->SetFocusedColumnIndex(g->ColumnByFieldName("CfopPara")->Index());
          g->Table()->setFocus();
          host_test::Settle();
          EXPECT_TRUE(g->EditFocusedCell()) << cfop;
          auto* editor = qobject_cast<QLineEdit*>(g->Table()->focusWidget());
          EXPECT_NE(editor, nullptr) << cfop;
          if (!editor) break;
          editor->selectAll();
          host_test::Type(editor, cfop);
          host_test::Key(editor, Qt::Key_Return);
          host_test::Settle();
          if (auto* aberto = qobject_cast<QLineEdit*>(g->Table()->focusWidget())) host_test::Key(aberto, Qt::Key_Escape);
          host_test::Settle();
          Ativa(&f);  // the refusal's error dialog has closed
          vistas.back().correcao += cfop + std::string(">") + d->FieldByName("CfopPara").AsString() + " ";
        }
      }
      if (p.verRegras && m.regras) {
        Clica(f, "btnVisualizaRegrasImpostos");
        WaitFor([&] { return !vistas.back().regrasVistas.empty(); }, 20000);
        Ativa(&f);
      }
      ++atual;
      Clica(f, "B_Sair");
    }));
    bool dialogo = false;
    balcao.On("F_Dados_XML_Novo", NaTela([&](ui::Form& d) {
      dialogo = true;
      WaitFor([&] { return d.isActiveWindow(); });
      for (const Passo& p : passos) {
        const bool cte = p.documento.find(".xml") != std::string::npos || p.documento.find('/') != std::string::npos;
        auto* tipo = d.Find<ui::RadioGroup>("RGPTIPO");
        ASSERT_NE(tipo, nullptr);
        tipo->SetItemIndex(cte ? 1 : 0);
        host_test::Settle();
        Digita(d, "edt_ChaveAcesso", p.documento);
        const size_t antes = vistas.size();
        Clica(d, "B_Importa");
        WaitFor([&] { return vistas.size() > antes && QApplication::activeModalWidget() == &d; }, 90000);
        Ativa(&d);
        host_test::Settle();
      }
      Clica(d, "B_Sair");
    }));
    EXPECT_TRUE(AbreDadosXml(balcao, dialogo));
    host_.reset();
    EXPECT_EQ(vistas.size(), passos.size()) << Todas(balcao);
    mensagens_ = Todas(balcao) + erros_;
    return vistas;
  }
  std::string mensagens_, erros_;
};

}  // namespace

TEST_F(HostDadosXmlCategoria, BeforeTheRulesStartTheItemsTakeTheLearnedPairsAndTheCteItsParameter) {
  // The day before the automatic rules start (without a start, the NF-e's own day).
  const double inicio = InicioRegras();
  const std::string antes = inicio > 0 ? db::FormatDateTime("dd/mm/yyyy", inicio - 1) : "28/12/2026";
  const auto vistas = Caminha({
      {kNFe400, antes, "13340", "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Mapeado", false, true},
      {(kDocumentos / "cte" / kCTe300).string(), antes, "13343", "", false},
  });
  ASSERT_EQ(vistas.size(), 2u) << mensagens_;
  // Material, unit and factor of each supplier code; CFOP and the tax pairs learned in 13340.
  EXPECT_EQ(vistas[0].categoria, "Compra de embalagens");
  EXPECT_EQ(vistas[0].itens, "CX-30>13341 UN 1 1101 000 03 50 regras -/-/-;FT-48>13342 RL 100 1102 000 03 50 regras -/-/-;")
      << mensagens_;
  EXPECT_FALSE(vistas[0].regras);
  // Corrected in the grid: an interstate CFOP is refused for a purchase within the state, the row
  // keeps its code; an entry CFOP of the supplier's first digit passes the grid's checks.
  EXPECT_EQ(vistas[0].correcao, "2102>1102 1101>1101 ") << mensagens_;
  EXPECT_NE(mensagens_.find("O CFOP informado 2102 está inválido para esta operação!"), std::string::npos)
      << mensagens_;
  // The CT-e's whole service through the parameter row of 13343.
  EXPECT_EQ(vistas[1].categoria, "Frete sobre compras");
  EXPECT_EQ(vistas[1].itens, "->13343 UN 1 1353 000 03 50 regras -/-/-;") << mensagens_;  // a CT-e row has no supplier code
}

TEST_F(HostDadosXmlCategoria, OnTheRulesStartDayTheItemsTakeTheAutomaticRulesAndTheViewListsThem) {
  const double inicio = InicioRegras();
  ASSERT_GT(inicio, 0) << "the demo configures the start of the automatic entry-tax rules";
  const auto vistas = Caminha({
      {kNFe400, db::FormatDateTime("dd/mm/yyyy", inicio), "13340",
       "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_ImpostoAutomatico", true},
  });
  ASSERT_EQ(vistas.size(), 1u) << mensagens_;
  EXPECT_TRUE(vistas[0].regras);
  // The boxes (classification 13341) take ICMS rule 13340, the tape rule 13341 without classification;
  // IPI and PIS/COFINS rule 13340 for both. The view shows the current (first) item's three rules.
  EXPECT_EQ(vistas[0].itens,
            "CX-30>13341 UN 1 1101 000 03 50 regras 13340/13340/13340;"
            "FT-48>13342 RL 100 1102 000 03 50 regras 13341/13340/13340;")
      << mensagens_;
  EXPECT_EQ(vistas[0].regrasVistas, "ICMS=13340 IPI=13340 PISCOFINS=13340 ");
}

// The plug-in loaded, unloaded and loaded again in one process (the loader keeps the library, so
// whatever it made once and kept — the rules view its application object holds — would outlive the
// data module it was made on): each load walks to the rules view, which lists the item's rules.
TEST_F(HostDadosXmlCategoria, TheRulesViewOpensOnEachLoadOfThePlugIn) {
  const double inicio = InicioRegras();
  ASSERT_GT(inicio, 0) << "the demo configures the start of the automatic entry-tax rules";
  for (int carga = 1; carga <= 2; ++carga) {
    SCOPED_TRACE(carga);
    const auto vistas = Caminha({{kNFe400, db::FormatDateTime("dd/mm/yyyy", inicio), "13340", "", true}});
    ASSERT_EQ(vistas.size(), 1u) << mensagens_;
    EXPECT_EQ(vistas[0].regrasVistas, "ICMS=13340 IPI=13340 PISCOFINS=13340 ") << mensagens_;
  }
}
