// The NF-e 4.00 of supplier 370 (xml/gravacao) saved through the whole save, then loaded again on a
// new screen: what the first save learned (the supplier's codes, the category's pairs) is what the
// second screen's mapping fills in, with nothing typed; the order named in the memo is delivered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "ImportacaoXmlCargaFixture.h"
#include "platform/db/FormatFloat.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste::carga {
namespace {

constexpr const char* kChave = "50260337370370000137550010000063801123456780";

class ImportacaoXmlGravacaoAprendizadoNFe400 : public ImportacaoXmlCargaFixture {
public:
  void SetUp() override {
    ImportacaoXmlCargaFixture::SetUp();
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (30, 'Embalagens', 'M', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SITUACAO) VALUES"
        " (20, 'Caixa de papelão 30 kg', 'UN', 'D'), (21, 'Fita adesiva 48 mm', 'UN', 'D')");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (30, 20, 1), (30, 21, 1)");
    TributacaoNFe400(*session);
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (6390, 20, 'UN', 1), (6391, 21, 'UN', 1)");
    // The boxes' code as an earlier import kept it: its digits only.
    Sql("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
        " CODIGO_MATERIAL_FORNECEDOR) VALUES (6390, 370, 20, '30')");
    Sql("INSERT INTO TALVO_MAT.ORDEM_COMPRA (ID_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SITUACAO,"
        " NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA) VALUES (6390, 1, 370, 'A', 6390, 2026)");
  }

  static std::string Documento() {
    return DocumentoXml("gravacao/nfe400.xml");
  }

  // The document loaded in category 1, dated today, as the screen has it before the clerk types.
  std::unique_ptr<compras::ImportacaoXml> Carrega() {
    auto m = std::make_unique<compras::ImportacaoXml>(compras::ImportacaoXml::Geracao::V3, module_.Database1);
    m->CodigoEmpresa = 1;
    m->UfEmpresa = "MS";
    m->nEspecie = "NFE";
    m->nChaveAcesso = kChave;
    m->CarregaXML(Documento());
    m->ExecutaWS("NFE");
    m->CarregaDadosNotaFiscal();
    m->edt_Data = db::FormatDateTime("dd/mm/yyyy", hoje);
    m->edt_DataEmi = m->edt_Data;
    m->edt_CategoriaEntrada = 1;
    m->edt_CategoriaEntradaExit();
    return m;
  }

  // The clerk maps every line; the memo names order 2026/6390.
  static void Mapeia(compras::ImportacaoXml& m) {
    MapeiaNFe400(m);
    m.Memo_OrdemCompra = {"2026/6390"};
  }

  // "ProdutoDe ProdutoPara CfopPara IcmsPara IpiPara CofinsPara" of every line.
  static std::vector<std::string> Linhas(compras::ImportacaoXml& m) {
    std::vector<std::string> r;
    db::MemTable& t = m.RxMemoryData;
    for (t.First(); !t.Eof(); t.Next()) {
      std::string s;
      for (const char* n : {"ProdutoDe", "ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"}) {
        const std::string v = t.FieldByName(n).AsString();
        s += (s.empty() ? "" : " ") + (v.empty() ? std::string("-") : v);
      }
      r.push_back(s);
    }
    return r;
  }
};

TEST_F(ImportacaoXmlGravacaoAprendizadoNFe400, WhatTheSaveLearnedIsWhatTheNextImportFinds) {
  auto m = Carrega();
  // Only the boxes' material is known, through the digits kept earlier.
  EXPECT_EQ(Linhas(*m), (std::vector<std::string>{"CX-30 20 - - - -", "CX-30 20 - - - -", "FT-48 - - - - -"}));
  Mapeia(*m);
  messages->ExpectBox("Documento " + m->NumeroNota + " - Dados Importados com sucesso.", "Informação");
  ASSERT_NO_THROW(m->GravaNota());
  const double nota = m->SequencialNotaEntrada;
  ASSERT_GT(nota, 0);

  // The codes as written, the boxes' row rewritten in place.
  EXPECT_EQ(Valor("SELECT CODIGO_MATERIAL_FORNECEDOR FROM TALVO_MAT.MATERIAL_FORNECEDOR"
                  " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = 6390").AsString(),
            "CX-30");
  EXPECT_EQ(Valor("SELECT CODIGO_MATERIAL_FORNECEDOR FROM TALVO_MAT.MATERIAL_FORNECEDOR"
                  " WHERE CODIGO_FORNECEDOR = 370 AND CODIGO_MATERIAL = 21").AsString(),
            "FT-48");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.MATERIAL_FORNECEDOR"), 2);
  // The order of the memo delivered and written off.
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE WHERE ID_ORDEM_COMPRA = 6390"
                  " AND SEQUENCIAL_NOTA_ENTRADA = " + db::FormatFloat("0", nota)),
            1);
  EXPECT_EQ(Valor("SELECT SITUACAO FROM TALVO_MAT.ORDEM_COMPRA WHERE ID_ORDEM_COMPRA = 6390").AsString(), "E");

  // A new screen on the same document: every line mapped from what was learned.
  auto segunda = Carrega();
  EXPECT_EQ(Linhas(*segunda), (std::vector<std::string>{"CX-30 20 1101 000 053 50", "CX-30 20 1101 000 053 50",
                                                        "FT-48 21 1101 000 050 50"}));
}

// The tape's conversion removed once the clerk has mapped the lines (the tape now stocked in rolls, so
// the document's UN is no unit of its own): the save stops with the conversion text naming the
// document's unit, and nothing of the invoice or of what the steps before learned stays.
TEST_F(ImportacaoXmlGravacaoAprendizadoNFe400, AUnitTheMaterialLacksStopsTheSaveAndLeavesNothing) {
  auto m = Carrega();
  Mapeia(*m);
  Sql("DELETE FROM TALVO_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = 21");
  Sql("UPDATE TALVO_MAT.MATERIAL SET CODIGO_UNIDADE_MEDIDA = 'RL' WHERE CODIGO_MATERIAL = 21");
  std::string erro;
  try {
    m->GravaNota();
  } catch (const std::exception& e) {
    erro = e.what();
  }
  EXPECT_EQ(erro,
            "Erro ao importar nota 6380 - Atenção! Para a conversão de unidade automática é necessário cadastrar o tipo"
            " de unidade UN ou informar manualmente um tipo de unidade já cadastrado.");
  EXPECT_FALSE(session->InTransaction());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '" + std::string(kChave) + "'"),
            0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.DEPARA_NATUREZA_OPERACAO"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.ORDEM_COMPRA_ENTREGUE"), 0);
  EXPECT_EQ(Valor("SELECT CODIGO_MATERIAL_FORNECEDOR FROM TALVO_MAT.MATERIAL_FORNECEDOR"
                  " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = 6390").AsString(),
            "30");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TALVO_MAT.MATERIAL_FORNECEDOR"), 1);
}

}  // namespace
}  // namespace nota_entrada_teste::carga
