#pragma once
// What the XML import's tests share: a test database bound to the data module (the clerk logged
// in unless told otherwise), the purchase-invoice forms a test installs for the import, the
// category query opened, the grid's field checks held off while a test writes rows, and the
// NF-e 4.00 document's tax rows and the clerk mapping its lines as the grid takes them, and the
// documents, rows and grid captions the tests compare.
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "database/Schema.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatFloat.h"
#include "platform/db/Query.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Testing.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlFormularios.h"

namespace nota_entrada_teste {

class ImportacaoXmlBase : public ui::testing::ScreenTest {
public:
  // formularios: the forms the import reaches, installed for the test; entra: the clerk logs in.
  explicit ImportacaoXmlBase(compras::FormulariosNotaEntrada* formularios = nullptr, bool entra = true)
      : formularios_(formularios), entra_(entra) {}

  void SetUp() override {
    ScreenTest::SetUp();
    session = database::NewTestDatabase();
    if (entra_) {
      session->CreateUser("clerk", "pw");
      session->Login("clerk", "pw");
    }
    previous_ = DataModule_Library;
    DataModule_Library = &module_;
    module_.Database1.AttachHandle(session.get());
    if (formularios_) {
      formulariosAnteriores_ = compras::FormulariosNotaEntradaImportacao();
      compras::FormulariosNotaEntradaImportacao() = formularios_;
    }
    Dados();
  }
  void TearDown() override {
    if (formularios_) compras::FormulariosNotaEntradaImportacao() = formulariosAnteriores_;
    ScreenTest::TearDown();
    module_.Database1.DetachHandle();
    DataModule_Library = previous_;
  }

  // The test's rows, written once the database is bound.
  virtual void Dados() {}
  void Sql(const std::string& s, db::Params p = {}) { session->Execute(s, p); }

  std::unique_ptr<db::Connection> session;

protected:
  TDataModule_Library module_;

private:
  compras::FormulariosNotaEntrada* formularios_;
  bool entra_;
  TDataModule_Library* previous_ = nullptr;
  compras::FormulariosNotaEntrada* formulariosAnteriores_ = nullptr;
};

// The grid's own field checks stay out of the way: these rows are as the clerk left them.
struct SemEventos {
  explicit SemEventos(db::DataSet& t) : t_(t) {
    for (const char* n : kCampos) {
      db::Field& f = t.FieldByName(n);
      guardados_.push_back({f.OnChange, f.OnValidate});
      f.OnChange = nullptr;
      f.OnValidate = nullptr;
    }
  }
  ~SemEventos() {
    for (size_t i = 0; i < guardados_.size(); ++i) {
      db::Field& f = t_.FieldByName(kCampos[i]);
      f.OnChange = guardados_[i].first;
      f.OnValidate = guardados_[i].second;
    }
  }
  static constexpr const char* kCampos[] = {"ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara",
                                            "UnidadeMaterial", "CodigoAlmoxarifado", "AgruparMaterial"};
  db::DataSet& t_;
  std::vector<std::pair<std::function<void(db::Field&)>, std::function<void(db::Field&)>>> guardados_;
};

// One field of the first line changed without the grid's checks.
inline void Poe(compras::ImportacaoXml& m, const char* campo, const std::string& valor) {
  const SemEventos sem(m.RxMemoryData);
  m.RxMemoryData.First();
  m.RxMemoryData.Edit();
  m.RxMemoryData.FieldByName(campo).SetAsString(valor);
  m.RxMemoryData.Post();
}

// A value typed into the current line: the material's change posts the row as the grid does.
inline void Digita(db::MemTable& t, const char* campo, const std::string& valor) {
  if (t.State() == db::DataSetState::Browse) t.Edit();
  t.FieldByName(campo).SetAsString(valor);
  if (t.State() != db::DataSetState::Browse) t.Post();
}

// The clerk maps every line of xml/gravacao/nfe400.xml: the tape to material 21, the rest to 20.
inline void MapeiaNFe400(compras::ImportacaoXml& m) {
  db::MemTable& t = m.RxMemoryData;
  for (t.First(); !t.Eof(); t.Next()) {
    const bool fita = t.FieldByName("ProdutoDe").AsString() == "FT-48";
    Digita(t, "ProdutoPara", fita ? "21" : "20");
    Digita(t, "CfopPara", "1101");
    Digita(t, "IcmsPara", "000");
    Digita(t, "IpiPara", fita ? "050" : "053");
    Digita(t, "CofinsPara", "50");
    Digita(t, "UnidadeMaterial", "UN");
    Digita(t, "CodigoAlmoxarifado", "30");
  }
}

// The category query as the screen opens it on `categoria`.
inline void AbreCategoria(compras::ImportacaoXml& m, double categoria) {
  m.q_CategoriaEntrada.SQL().SetText(
      "SELECT SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO \"Descrição\", DEVOLUCAO FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA"
      " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :c");
  m.q_CategoriaEntrada.ParamByName("c").SetAsFloat(categoria);
  m.q_CategoriaEntrada.Open();
}

// The operations and tax situations the lines of xml/gravacao/nfe400.xml are mapped to: CFOP 1101,
// ICMS 000 taxed, IPI 050 taxed and 053 not, PIS/COFINS 50 with their rates.
inline void TributacaoNFe400(db::Connection& c) {
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, TIPO_NATUREZA, OPERACAO)"
            " VALUES ('1101', 'Compra para industrialização', 'DE', 'E'), ('5101', 'Venda de produção', 'DE', 'S')");
  c.Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO)"
            " VALUES ('000', 'Tributada integralmente', 1)");
  c.Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO,"
            " CODIGO_TIPO_TRIBUTACAO) VALUES ('050', 'Entrada tributada', 'E', 1), ('053', 'Entrada não tributada', 'E', 2)");
  c.Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO,"
            " CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_PIS_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO,"
            " ALIQ_COFINS_CUMULATIVO) VALUES ('50', 'Crédito não cumulativo', 'E', 1, 1.65, 0.65, 7.6, 3)");
}

// A document under purchases/tests/xml/.
inline std::string DocumentoXml(const std::string& caminho) {
  std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/purchases/tests/xml/" + caminho, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The text with one piece replaced (the piece must be there).
inline std::string Troca(std::string texto, const std::string& de, const std::string& para) {
  const auto i = texto.find(de);
  EXPECT_NE(i, std::string::npos) << de;
  if (i != std::string::npos) texto.replace(i, de.size(), para);
  return texto;
}

// A CT-e's related documents as "especie|Mod|Nota|serie|DataEmissao|chave|Valor" lines.
inline std::string DocumentosRelacionados(compras::ImportacaoXml& m) {
  std::string s;
  db::MemTable& t = m.RxMemoryDocRelacionados;
  for (t.First(); !t.Eof(); t.Next()) {
    for (const char* c : {"especie", "Mod", "Nota", "serie", "DataEmissao", "chaveacesso", "Valor"})
      s += t.FieldByName(c).AsString() + "|";
    s += "\n";
  }
  return s;
}

// "DE>PARA" of every pair of a DE-PARA table (its whole name) for one category, by DE code.
inline std::vector<std::string> Pares(db::Connection& c, const std::string& tabela, const std::string& de,
                                      const std::string& para, double categoria) {
  std::vector<std::string> r;
  auto st = c.Prepare("SELECT " + de + ", " + para + " FROM " + tabela + " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :c ORDER BY " +
                      de);
  st.BindAll({{"c", categoria}});
  while (st.Step()) r.push_back(st.Column(0).AsString() + ">" + st.Column(1).AsString());
  return r;
}

// "material:code:unit" of a supplier's learned product codes, by material.
inline std::vector<std::string> CodigosFornecedor(db::Connection& c, int fornecedor) {
  std::vector<std::string> r;
  auto st = c.Prepare(
      "SELECT CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR, CODIGO_UNIDADE_MEDIDA FROM TALVO_MAT.MATERIAL_FORNECEDOR"
      " WHERE CODIGO_FORNECEDOR = :f ORDER BY CODIGO_MATERIAL");
  st.BindAll({{"f", fornecedor}});
  while (st.Step())
    r.push_back(db::FormatFloat("0", st.Column(0).AsFloat()) + ":" + st.Column(1).AsString() + ":" +
                st.Column(2).AsString());
  return r;
}

// The characters one IN-clause key holds, in order, each followed by a comma.
inline std::string ClausulaIn(db::Connection& c, int chave) {
  std::string s;
  auto st = c.Prepare("SELECT CARACTER FROM TALVO.CLAUSULA_IN WHERE CHAVE = :c ORDER BY CARACTER");
  st.Bind("c", db::Value(chave));
  while (st.Step()) s += st.Column(0).AsString() + ",";
  return s;
}

// One item row's columns by name.
using CamposItem = std::map<std::string, db::Value>;

// The item rows written with the columns asked, in the order given (an ORDER BY list).
inline std::vector<CamposItem> ItensGravados(db::Database& base, const std::vector<std::string>& colunas,
                                             const std::string& ordem) {
  db::Query q(&base);
  std::string lista;
  for (const std::string& c : colunas) lista += (lista.empty() ? "" : ", ") + c;
  q.SQL().SetText("SELECT " + lista + " FROM TALVO_MAT.ITEM_ENTRADA ORDER BY " + ordem);
  q.Open();
  std::vector<CamposItem> r;
  for (; !q.Eof(); q.Next()) {
    CamposItem c;
    for (const std::string& n : colunas) c[n] = q.FieldByName(n).Value();
    r.push_back(c);
  }
  return r;
}

// One key pressed and released in the widget, as the clerk's keyboard sends it.
inline void Tecla(QWidget* w, int tecla) {
  QKeyEvent baixa(QEvent::KeyPress, tecla, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &baixa);
  QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &solta);
}

// "Band: caption|caption..." per band of a grid, in order.
inline std::string Bandas(ui::GridView* g) {
  std::string s;
  for (size_t b = 0; b < g->Bands().size(); ++b) {
    s += (b ? "; " : "") + g->Bands()[b].Caption + ":";
    std::string sep = " ";
    for (ui::GridColumn* c : g->Columns())
      if (c->Band() == static_cast<int>(b)) {
        s += sep + c->Caption();
        sep = "|";
      }
  }
  return s;
}

// The fields of a grid's columns that que picks.
inline std::set<std::string> Campos(ui::GridView* g, bool (*que)(const ui::GridColumn*)) {
  std::set<std::string> r;
  for (ui::GridColumn* c : g->Columns())
    if (que(c)) r.insert(c->FieldName());
  return r;
}

// The lookup dialog answered as the clerk would: its columns' fields ("a|b"), its rows' first column
// ("1,2") and the field its search starts on kept; the row whose first column is escolha picked
// (none: the dialog is cancelled).
inline void RespondePesquisa5(ui::testing::ScriptedDialogs& dialogs, const std::string& escolha, std::string& titulos,
                              std::string& linhas, std::string& campoInicial) {
  dialogs.On("TF_PesquisaGlobal5", [&titulos, &linhas, &campoInicial, escolha](ui::Form& f) {
    auto& d = static_cast<TF_PesquisaGlobal5&>(f);
    auto* ds = d.DBGrid1->DataSource()->GetDataSet();
    for (int i = 0; i < ds->FieldCount(); ++i) titulos += (i ? "|" : "") + ds->Fields(i).FieldName();
    for (ds->First(); !ds->Eof(); ds->Next()) linhas += (linhas.empty() ? "" : ",") + ds->Fields(0).AsString();
    campoInicial = d.ComboBox1->currentText().toStdString();
    if (escolha.empty()) return ui::mrCancel;
    EXPECT_TRUE(ds->Locate(ds->Fields(0).FieldName(), db::Value(escolha))) << escolha;
    return ui::mrOk;
  });
}

// A payable title line of the grid: supplier, due day, value, approval, and the advance it settles.
inline void PoeTitulo(compras::ImportacaoXml& m, double fornecedor, double vencimento, double valor, int aprovado = 0,
                      double adiantamento = 0) {
  db::MemTable& t = m.RxMTitulos;
  t.Append();
  t.FieldByName("Fornecedor").SetAsFloat(fornecedor);
  t.FieldByName("DataVencimento").SetValue(db::Value(vencimento));
  t.FieldByName("Valor").SetAsFloat(valor);
  t.FieldByName("Aprovado").SetAsInteger(aprovado);
  if (adiantamento > 0) {
    t.FieldByName("Adiantamento").SetAsInteger(1);
    t.FieldByName("SequencialTitulo").SetAsFloat(adiantamento);
  }
  t.Post();
}

// A text without the blanks around it (the server pads formatted numbers).
inline std::string SemEspacos(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace nota_entrada_teste
