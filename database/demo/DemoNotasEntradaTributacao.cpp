// Company 1's purchase invoices for the taxes tab and the import tab:
// - draft 6181 of Agropecuária Boa Vista (cartons, category 1312): a taxed item of 1102 at 12 % and an
//   item of 1556 for own use, their tax lines generated from the items, and a line typed by hand
//   (1102 "Isentas", base 45,50, the standard observation of its nature);
// - draft 6182 of Global Packaging Corporation (abroad, "EX") under the import category 1318, which
//   apportions its expenses to export invoices: an item of 3102 with its whole import declaration
//   and two additions, linked to export invoice INV-2026/0181 of sales order 1318.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaTributacao(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;

  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " IMPRIME_NOTA_DEVOLUCAO, FRETE, IMPORTACAO, NOTA_COMPLEMENTO, CONTRATO_DESPESA, CONTROLE_ATIVO, CREDITO_CIAP,"
            " UTILIZA_PERMISSAO_USUARIO, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD,"
            " ESTOQUE, UTILIZA_INVOICE) VALUES (1318, 'Importação de embalagens', 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 'S', 0,"
            " 1303, 1, 1)");
  // The standard observation of an exempt ICMS line of 1102, for every company.
  c.Execute("INSERT INTO TALVO_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO,"
            " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, OBSERVACAO) VALUES"
            " (131801, '1102', 1, 2, 'Isenção conforme RICMS/MS, anexo I'), (131802, '1102', 1, 3, 'Outras do ICMS')");

  const auto nota = [&](int seq, int numero, int categoria, int fornecedor, const char* produtos, const char* total) {
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA,"
        " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS,"
        " DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
        " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
        " VALUES (:s, 1, :n, '1', 'NF', 'A', :c, :f, '1', 'M', 'N', :emissao, :d, 1303, :p, :t, 0, 0, 0,"
        " 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
        {{"s", seq}, {"n", numero}, {"c", categoria}, {"f", fornecedor}, {"p", std::string(produtos)},
         {"t", std::string(total)}, data("emissao", hoje - 1), data("d", hoje), {"u", user}});
  };
  const auto item = [&](int seq, int notaSeq, const char* cfop, const char* valor, const char* base, const char* aliquota,
                        const char* icms, int tipo) {
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " CODIGO_ALMOXARIFADO, QUANTIDADE, UNIDADE_ENTRADA, CODIGO_NATUREZA_OPERACAO, VALOR_MERCADORIA, VALOR_TOTAL,"
        " BASE_CALCULO_ICMS, ICMS, VALOR_ICMS_NFE, CODIGO_TIPO_TRIBUTACAO, UTILIZACAO)"
        " VALUES (:s, :n, 7101, 1312, 100, 'UN', :cfop, :v, :v, :b, :a, :i, :t, 'C')",
        {{"s", seq}, {"n", notaSeq}, {"cfop", std::string(cfop)}, {"v", std::string(valor)}, {"b", std::string(base)},
         {"a", std::string(aliquota)}, {"i", std::string(icms)}, {"t", tipo}});
  };

  // 6181: its lines generated from the items, then one typed by hand.
  nota(131801, 6181, 1312, 13001, "1250.00", "1250.00");
  item(131801, 131801, "1102", "1000.00", "1000.00", "12", "120.00", 1);
  item(131802, 131801, "1556", "250.00", "0", "0", "0", 3);
  db::Params chave{{"n", db::Value(131801)}};
  c.Execute("BEGIN TALVO_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:n); END;", chave);
  c.Execute("INSERT INTO TALVO_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA,"
            " IMPOSTO_CREDITADO, REDUCAO_BASE_ICMS, IMPOSTO_CALCULADO, OBSERVACOES, ORIGEM)"
            " VALUES (131801, 131801, 1, 2, '1102', 45.50, 0, 0, 0, 0,"
            " 'Isenção conforme RICMS/MS, anexo I', 'M')");

  // 6182: the import, its declaration and additions, and the export invoice its expenses go to.
  nota(131802, 6182, 1318, 13007, "8400.00", "8400.00");
  item(131803, 131802, "3102", "8400.00", "8400.00", "17", "1428.00", 1);
  c.ExecuteWith("UPDATE TALVO_MAT.ITEM_ENTRADA SET TIPO_DI = '1', NUMERO_DI = '26/0181402-5', DATA_REGISTRO_DI = :r,"
                " ID_ENTIDADE_EXPORTADOR = 13007, UF_DESEMBARACO = 'SP', LOCAL_DESEMBARACO = 'Porto de Santos',"
                " DATA_DESEMBARACO = :d, BASE_CALCULO_IMPORTACAO = 8400.00, DESPESAS_ADUANEIRAS = 0,"
                " VALOR_IMPOSTO_IMPORTACAO = 1344.00, IOF = 0, TPVIA_TRANSPORTE_INTERMEDIARIO = 1,"
                " IMPORT_TIPO_INTERMEDIADOR = 1 WHERE SEQUENCIAL_ITEM_ENTRADA = 131803",
                {data("r", hoje - 9), data("d", hoje - 3)});
  c.Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO,"
            " CODIGO_FABRICANTE, DESCONTO) VALUES (131801, 131803, 1, 'GPC-MIAMI', 0),"
            " (131802, 131803, 2, 'GPC-ORLANDO', 0)");
  c.Execute("INSERT INTO TALVO_VEN.ORDEM_VENDA (SEQUENCIAL_ORDEM_VENDA, NUMERO_ORDEM_VENDA, DESCRICAO, CODIGO_EMPRESA)"
            " VALUES (1318, 1318, 'Carne bovina congelada - Hong Kong', 1)");
  c.Execute("INSERT INTO TALVO_VEN.INVOICE (ID_INVOICE, SEQUENCIAL_ORDEM_VENDA, NUMERO_INVOICE)"
            " VALUES (131801, 1318, 'INV-2026/0181'), (131802, 1318, 'INV-2026/0182')");
  c.Execute("INSERT INTO TALVO_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE, SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE,"
            " VALOR) VALUES (131801, 131802, 131801, 5000.00)");
}

}  // namespace database::demo
