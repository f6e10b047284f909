#pragma once
// The NF-e 4.00 import's load on a test database: supplier 370 (Embalagens Pantanal, MS, a maker,
// its entity also a final-consumer client, its CNPJ kept with punctuation) who sends the documents
// of xml/carga, supplier 371 (simplified regime, SP), and purchase invoice 6372 of company 1 that
// the CT-e relates.
// Novo() gives an import of a fixture file, bound as the opener binds it.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "NotaEntradaFixture.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "purchases/U_ImportacaoXml.h"

namespace nota_entrada_teste::carga {

class ImportacaoXmlCargaFixture : public NotaEntradaFixture {
public:
  void SetUp() override {
    NotaEntradaFixture::SetUp();
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, SIMPLES_NACIONAL) VALUES"
        " (370, 'Embalagens Pantanal Ltda', '37.370.370/0001-37', 'MS', 0),"
        " (371, 'Caixas Simples ME', '37370371000180', 'SP', 1)");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, SITUACAO,"
        " NATUREZA_ESTABELECIMENTO) VALUES (370, 370, '37370370000137', 'Embalagens Pantanal Ltda', 'MS', 'A', '2'),"
        " (371, 371, '37370371000180', 'Caixas Simples ME', 'SP', 'A', NULL)");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, CONSUMIDOR_FINAL) VALUES"
        " (370, 370, '37370370000137', 'Embalagens Pantanal Ltda', 'MS', 1)");
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, DATA_EMISSAO, CHAVE_ACESSO_NFE,"
        " ID_MODELO_DOCUMENTO_EFD, VALOR_TOTAL) VALUES (6372, 1, 6372, '1', 'NFe', 'D', 1, 10,"
        " TO_DATE('2026-03-10', 'YYYY-MM-DD'), '50260311222333000181550010000063721000063720', 1, 1515)");
  }

  static std::string Arquivo(const std::string& nome) {
    std::ifstream f(std::string(TALVO_SOURCE_DIR) + "/purchases/tests/xml/carga/" + nome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // The fixture file with each text replaced (each must be there), loaded and bound as "NFE" or "CTE".
  std::unique_ptr<compras::ImportacaoXml> Novo(const std::string& nome,
                                               const std::vector<std::pair<std::string, std::string>>& trocas = {},
                                               double fornecedor = 0) {
    std::string xml = Arquivo(nome);
    EXPECT_FALSE(xml.empty()) << nome;
    for (const auto& [de, para] : trocas) {
      size_t p;
      EXPECT_NE(p = xml.find(de), std::string::npos) << de;
      while ((p = xml.find(de)) != std::string::npos) xml.replace(p, de.size(), para);
    }
    auto imp = std::make_unique<compras::ImportacaoXml>(compras::ImportacaoXml::Geracao::V3, module_.Database1);
    imp->CodigoEmpresa = 1;
    imp->nEspecie = nome.rfind("cte", 0) == 0 ? "CTE" : "NFE";
    imp->codigo_fornecedor = fornecedor;
    imp->CarregaXML(xml);
    imp->ExecutaWS(imp->nEspecie);
    return imp;
  }

  static std::string Texto(db::Field& f) { return f.IsNull() ? "-" : f.AsString(); }
  // Amounts written with a point, as the documents hold them.
  static std::string Dinheiro(db::Field& f) {
    db::FormatSettings ponto;
    ponto.DecimalSeparator = '.';
    return f.IsNull() ? "-" : db::FormatFloat("0.00", f.AsFloat(), ponto);
  }
  static std::string Dia(db::Field& f) {
    return f.IsNull() ? "-" : db::FormatDateTime("dd/mm/yyyy", f.AsDateTime());
  }

  static std::string Parte(compras::ImportacaoXml& i) {
    return db::FormatFloat("0", i.codFornec) + " " + i.RazaoSocial + " " + i.UF + " " +
           std::to_string(i.NaturezaEstabelecimento) + " " + i.NaturezaEstabelecimentoDescricao + " " +
           std::to_string(i.EnquadramentoCliente) + " " + i.EnquadramentoClienteDescricao + " " +
           std::to_string(i.EnquadramentoFornecedor) + " " + i.EnquadramentoFornecedorDescricao;
  }
  // "Fornecedor NumeroDuplicata Valor DataVencimento;" of the generated titles.
  static std::string Titulos(compras::ImportacaoXml& i) {
    std::string s;
    db::MemTable& t = i.RxMTitulos;
    for (t.First(); !t.Eof(); t.Next())
      if (t.FieldByName("Adiantamento").AsInteger() == 0)
        s += Texto(t.FieldByName("Fornecedor")) + " " + Texto(t.FieldByName("NumeroDuplicata")) + " " +
             Dinheiro(t.FieldByName("Valor")) + " " + Dia(t.FieldByName("DataVencimento")) + ";";
    return s;
  }
  // "SequencialTitulo NumeroDuplicata Valor Fornecedor Aprovado;" of the advances taken.
  static std::string Adiantamentos(compras::ImportacaoXml& i) {
    std::string s;
    db::MemTable& t = i.RxMTitulos;
    for (t.First(); !t.Eof(); t.Next())
      if (t.FieldByName("Adiantamento").AsInteger() == 1)
        s += Texto(t.FieldByName("SequencialTitulo")) + " " + Texto(t.FieldByName("NumeroDuplicata")) + " " +
             Dinheiro(t.FieldByName("Valor")) + " " + Texto(t.FieldByName("Fornecedor")) + " " +
             Texto(t.FieldByName("Aprovado")) + " " + Texto(t.FieldByName("AdiantamentoDescricao")) + ";";
    return s;
  }
  static std::string Documentos(compras::ImportacaoXml& i) {
    std::string s;
    db::MemTable& d = i.RxMemoryDocRelacionados;
    for (d.First(); !d.Eof(); d.Next()) {
      const std::string valor = d.FieldByName("Valor").AsString();
      const std::string emissao = d.FieldByName("DataEmissao").AsString();
      s += Texto(d.FieldByName("Nota")) + " " + d.FieldByName("serie").AsString() + " " +
           d.FieldByName("Mod").AsString() + " " + (valor.empty() ? "-" : valor) + " " +
           d.FieldByName("especie").AsString() + " " + d.FieldByName("tipo_doc").AsString() + " " +
           Texto(d.FieldByName("NotaNaoEncontrada")) + " " + d.FieldByName("situacao").AsString() + " " +
           d.FieldByName("chaveacesso").AsString() + " " + (emissao.empty() ? "-" : emissao) + ";";
    }
    return s;
  }
  // The advances under key 1 of the scratch list, in order.
  std::string Chave1() {
    std::string s;
    auto st = session->Prepare("SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO");
    while (st.Step()) s += st.Column(0).AsString() + ",";
    return s;
  }
};

}  // namespace nota_entrada_teste::carga
