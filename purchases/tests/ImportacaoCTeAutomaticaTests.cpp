// The unattended CT-e import on the demo company: supplier 13320's CT-e (the demo's 6322 under the
// keys 6425 to 6429) saved as a freight purchase invoice of category 13343 "Frete sobre compras"
// through the import model of its layout, with the freight platform's account 13360 and cost object
// 13361, and no box opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "freight/MultiCTe.h"
#include "platform/db/FormatFloat.h"
#include "platform/fiscal/AccessKey.h"
#include "purchases/U_ImportacaoCTeAutomatica.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlFormularios.h"
#include "purchases/tests/DemoCompras.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSenha = "Senha-CTeAutomatico-4b1";
constexpr const char* kSenhaPapel = "ROLE4CTEAUTO";
const fs::path kCte = fs::path(TALVO_SOURCE_DIR) / "database/demo/dadosxml/cte/50261213320456000180570010000063221133200039.xml";
const std::string kChave6322 = "50261213320456000180570010000063221133200039";

std::string Le(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Troca(std::string s, const std::string& de, const std::string& para) {
  for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
  return s;
}

// Refuses every box: the unattended import must open none.
class NenhumaCaixa final : public ui::MessageService {
public:
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    ADD_FAILURE() << "box shown: " << r.text;
    return {};
  }
};

// The purchase-invoice forms with the list open: the header's closing answers as told; what the
// import asked of them is recorded.
class FormulariosFechamento final : public compras::FormulariosNotaEntrada {
public:
  explicit FormulariosFechamento(bool fecha) : fecha_(fecha) {}
  bool ListaExiste() override { return true; }
  bool TelaChamadaNotaEntrada() override { return false; }
  void MostraListaEmpresaAtual() override {}
  void PosicionaLista(double) override {}
  int AbreItensNota(double) override { return 0; }
  void RecalculaCustoMedioItens() override {}
  void MarcaNotaImportada(double) override {}
  void MostraNotaNaLista(double, double nota) override { listada = nota; }
  bool FechaNota() override {
    ++fechamentos;
    return fecha_;
  }
  void RevisaNota() override { ++revisoes; }
  void AlteraNotaLista() override { ++revisoes; }
  double listada = 0;
  int fechamentos = 0, revisoes = 0;

private:
  bool fecha_;
};

class ImportacaoCTeAutomatica : public compras_teste::DemoCompras {
protected:
  ImportacaoCTeAutomatica() : DemoCompras("talvo-cte-automatica", kSenha, kSenhaPapel) {}

  static std::string Chave(int numero) {
    return fiscal::buildAccessKey({"50", "2612", "13320456000180", "57", "1", std::to_string(numero), "1", "13320003"});
  }
  // The demo CT-e as number `numero` of layout `versao`, relating no document (the demo's NF-e 6320
  // is not entered) and, for 2.00, without components: the whole service is its one line "FRETE",
  // which the category's CT-e parameter maps.
  static std::string Cte(int numero, const std::string& versao) {
    std::string xml = Troca(Le(kCte), kChave6322, Chave(numero));
    xml = Troca(xml, "<nCT>6322</nCT>", "<nCT>" + std::to_string(numero) + "</nCT>");
    xml = Troca(xml, "<infDoc><infNFe><chave>50261213320456000180550010000063201133200010</chave></infNFe></infDoc>", "");
    if (versao == "2.00")
      xml = Troca(xml, "<Comp><xNome>Frete peso</xNome><vComp>150.00</vComp></Comp><Comp><xNome>Pedagio</xNome>"
                       "<vComp>30.00</vComp></Comp>", "");
    return Troca(xml, "versao=\"3.00\"", "versao=\"" + versao + "\"");
  }
  static freight::DadosImportacaoCTe Dados(int numero, const std::string& versao, bool contas) {
    freight::DadosImportacaoCTe d;
    d.codigoEmpresa = 1;
    d.ufEmpresa = "MS";
    d.chaveAcesso = Chave(numero);
    d.xml = Cte(numero, versao);
    d.dataEmissao = d.dataEntrada = db::EncodeDate(2026, 12, 28);
    d.categoriaEntrada = "13343";
    if (contas) {
      d.conta = "13360";
      d.objetoCusto = 13361;
      d.descricaoConta = "Material de expedição";
      d.descricaoObjetoCusto = "Expedição";
    }
    return d;
  }
  // Read and saved as the list and the freight platform do, with no box allowed.
  void Importa(const std::string& formulario, const freight::DadosImportacaoCTe& d) {
    ui::ScopedMessageService caixas(std::make_shared<NenhumaCaixa>());
    auto importacao = compras::AbreImportacaoCTeAutomatica(modulo_.Database1);
    importacao->Le(formulario, d.xml);
    importacao->Grava(formulario, d);
  }
  db::Value Valor(const std::string& sql, const db::Params& p = {}) { return session_->QueryValue(sql, p); }
  double Nota(int numero) {
    const db::Value v = Valor("SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM TALVO_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 1"
                              " AND CHAVE_ACESSO_NFE = :c",
                              {{"c", Chave(numero)}});
    return v.IsNull() ? 0 : v.AsFloat();
  }
};

TEST_F(ImportacaoCTeAutomatica, ACTe300GoesThroughTheCurrentSaveWithTheFreightPlatformsCostRow) {
  Importa("V3", Dados(6425, "3.00", true));
  EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe()) << "the flag is cleared afterwards";
  EXPECT_FALSE(modulo_.Database1.InTransaction());
  const double nota = Nota(6425);
  ASSERT_GT(nota, 0);
  const db::Params n{{"n", nota}};
  EXPECT_EQ(Valor("SELECT UPPER(ESPECIE) || ' ' || SEQUENCIAL_CATEGORIA_ENTRADA || ' ' || CODIGO_FORNECEDOR || ' ' ||"
                  " NOTA_ENTRADA FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                  n)
                .AsString(),
            "CTE 13343 13320 6425");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND"
                  " CODIGO_MATERIAL = 13343",
                  n)
                .AsFloat(),
            1);
  // The freight platform's account and cost object carry the service's value.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n AND"
                  " CODIGO_EMPENHO = 13360 AND CODIGO_OBJETO_CUSTO = 13361 AND VALOR = 180",
                  n)
                .AsFloat(),
            1);

  // The same CT-e again: refused as already entered, nothing more written.
  try {
    Importa("V3", Dados(6425, "3.00", true));
    ADD_FAILURE() << "imported twice";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("já existe"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :c", {{"c", Chave(6425)}}).AsFloat(), 1);
  EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe());
}

TEST_F(ImportacaoCTeAutomatica, ACTe200GoesThroughTheNFe310Save) {
  Importa("V2", Dados(6426, "2.00", false));
  EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe());
  const double nota = Nota(6426);
  ASSERT_GT(nota, 0);
  const db::Params n{{"n", nota}};
  EXPECT_EQ(Valor("SELECT UPPER(ESPECIE) || ' ' || SEQUENCIAL_CATEGORIA_ENTRADA || ' ' || CODIGO_FORNECEDOR FROM"
                  " TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                  n)
                .AsString(),
            "CTE 13343 13320");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n", n).AsFloat(), 1);
}

// With the list open the new invoice is closed through the header's rules and never opened for
// review; a refused closing keeps the invoice and is the caller's error, as an invoice saved.
TEST_F(ImportacaoCTeAutomatica, TheClosingIsTheHeadersAndARefusalKeepsTheInvoice) {
  compras::FormulariosNotaEntrada* anteriores = compras::FormulariosNotaEntradaImportacao();
  for (const bool fecha : {true, false}) {
    SCOPED_TRACE(fecha);
    const int numero = fecha ? 6427 : 6429;
    FormulariosFechamento formularios(fecha);
    compras::FormulariosNotaEntradaImportacao() = &formularios;
    std::string erro;
    try {
      Importa("V3", Dados(numero, "3.00", true));
    } catch (const freight::NotaImportadaComInconsistencias& e) {
      erro = e.what();
    }
    compras::FormulariosNotaEntradaImportacao() = anteriores;
    EXPECT_EQ(erro, fecha ? "" : "Erro ao importar nota 6429 - Multi CTe importado com inconsistências");
    EXPECT_GT(Nota(numero), 0) << "the invoice stays";
    EXPECT_EQ(formularios.listada, Nota(numero));
    EXPECT_EQ(formularios.fechamentos, 1);
    EXPECT_EQ(formularios.revisoes, 0) << "no review dialog unattended";
    EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe());
    EXPECT_FALSE(modulo_.Database1.InTransaction());
  }
}

// A refusal of the import reaches the caller as its error, no box shown, nothing written, and the
// next interactive work is not taken for unattended.
TEST_F(ImportacaoCTeAutomatica, ARefusalIsTheCallersErrorAndWritesNothing) {
  struct Caso {
    const char* formulario;
    std::string categoria, xml, texto;
  } casos[] = {
      {"V3", "99999", Cte(6427, "3.00"), "Categoria de entrada não cadastrada"},
      {"V3", "13343", "<cteProc", ""},  // the parser's error
      {"V0", "13343", Cte(6427, "3.00"), "Formulário de importação desconhecido: V0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    freight::DadosImportacaoCTe d = Dados(6427, "3.00", true);
    d.categoriaEntrada = c.categoria;
    d.xml = c.xml;
    ui::ScopedMessageService caixas(std::make_shared<NenhumaCaixa>());
    auto importacao = compras::AbreImportacaoCTeAutomatica(modulo_.Database1);
    try {
      importacao->Grava(c.formulario, d);
      ADD_FAILURE() << "saved";
    } catch (const std::exception& e) {
      if (!c.texto.empty()) { EXPECT_NE(std::string(e.what()).find(c.texto), std::string::npos) << e.what(); }
    }
    EXPECT_FALSE(compras::ImportacaoAutomaticaMultiCTe());
    EXPECT_EQ(Nota(6427), 0);
  }
}

}  // namespace
