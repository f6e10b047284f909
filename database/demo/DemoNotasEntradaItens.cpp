// What a clerk needs to type an item on company 1's purchase invoices: a category that moves stock
// with its draft 6120 of Agropecuária Boa Vista, the packaging warehouse, carton 7101 bought by the
// bundle of 25 and by the pallet of 500, the ICMS situations with their tax types, reduction and
// deferral, the IPI and PIS/COFINS situations with their default rates (cumulative and not), CFOPs
// of the three natures with the PIS/COFINS credit bases and types they allow (1556 without), their
// credit rates and the cartons' presumed credit, the supplier's own code of a carton, a blocked
// carton, and a supplier under a court order that keeps ICMS out of the PIS/COFINS base.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaItens(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;

  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " IMPRIME_NOTA_DEVOLUCAO, FRETE, IMPORTACAO, NOTA_COMPLEMENTO, CONTRATO_DESPESA, CONTROLE_ATIVO, CREDITO_CIAP,"
            " UTILIZA_PERMISSAO_USUARIO, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD,"
            " ESTOQUE) VALUES (1312, 'Compra de embalagens para estoque', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'S', 0, 1303, 1)");
  c.Execute("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA)"
            " VALUES (1312, 'Almoxarifado de embalagens', 'M', 1, 1)");

  // Carton 7101 is stocked by the unit and bought by the bundle (25) or the pallet (500).
  for (auto [unidade, descricao] : {std::pair{"FD", "FARDO"}, std::pair{"PL", "PALETE"}})
    c.ExecuteWith("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT :u, :d FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :u)",
                  {{"u", std::string(unidade)}, {"d", std::string(descricao)}});
  c.Execute("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
            " FATOR_CONVERSAO) VALUES (131201, 7101, 'FD', 25), (131202, 7101, 'PL', 500), (131208, 7101, 'UN', 1)");
  c.Execute("UPDATE TALVO_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1312, TIPO_MATERIAL = 'M' WHERE CODIGO_MATERIAL = 7101");
  c.Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1312, 7101, 1),"
            " (1312, 7102, 1)");
  // The stretch film (by the roll, or the box of 6) and the vacuum bag (by the unit, bought by the
  // thousand or the box of 500) are kept there too, so a supplier's NF-e of either maps to them.
  c.ExecuteWith("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT :u, :d FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :u)",
                {{"u", "MI"}, {"d", "MILHEIRO"}});
  c.ExecuteWith("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT :u, :d FROM DUAL"
                " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :u)",
                {{"u", "CX"}, {"d", "CAIXA"}});
  c.Execute("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
            " FATOR_CONVERSAO) VALUES (131203, 7103, 'RL', 1), (131204, 7103, 'CX', 6), (131205, 7104, 'UN', 1),"
            " (131206, 7104, 'MI', 1000), (131207, 7104, 'CX', 500)");
  c.Execute("UPDATE TALVO_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 1312, TIPO_MATERIAL = 'M'"
            " WHERE CODIGO_MATERIAL IN (7103, 7104)");
  c.Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1312, 7103, 1),"
            " (1312, 7104, 1)");

  // The situations a purchase item is classified by (a code other demos made keeps its description).
  const struct {
    const char* codigo;
    const char* descricao;
    int tipo;
    int diferimento;
    int reducao;
  } icms[] = {{"000", "Tributada integralmente", 1, 0, 0},
              {"020", "Com redução de base de cálculo", 1, 0, 1},
              {"041", "Não tributada", 2, 0, 0},
              {"051", "Diferimento", 1, 1, 0},
              {"090", "Outras", 3, 0, 0}};
  for (const auto& s : icms) {
    c.ExecuteWith("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) SELECT :c, :d"
                  " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA"
                  " WHERE CODIGO_SITUACAO_TRIBUTARIA = :c)",
                  {{"c", s.codigo}, {"d", s.descricao}});
    c.ExecuteWith("UPDATE TALVO_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = :t, DIFERIMENTO = :f,"
                  " CODIGO_TIPO_REDUCAO = :r WHERE CODIGO_SITUACAO_TRIBUTARIA = :c",
                  {{"c", s.codigo}, {"t", s.tipo}, {"f", s.diferimento}, {"r", s.reducao}});
  }
  const struct {
    const char* codigo;
    const char* descricao;
    int tipo;
  } ipi[] = {{"00", "Entrada com recuperação de crédito", 1}, {"03", "Entrada não tributada", 2},
             {"49", "Outras entradas", 3}, {"50", "Saída tributada", 1}};
  for (const auto& s : ipi) {
    c.ExecuteWith("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO) SELECT :c, :d"
                  " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :c)",
                  {{"c", s.codigo}, {"d", s.descricao}});
    c.ExecuteWith("UPDATE TALVO_FIS.SITUACAO_TRIBUTARIA_IPI SET OPERACAO = :o, CODIGO_TIPO_TRIBUTACAO = :t"
                  " WHERE CODIGO_SITUACAO_IPI = :c",
                  {{"c", s.codigo}, {"o", std::string(s.codigo) < "50" ? "E" : "S"}, {"t", s.tipo}});
  }
  const struct {
    const char* codigo;
    const char* descricao;
    int tipo;
    int zero;
    const char* pis;
    const char* cofins;
  } pisCofins[] = {{"50", "Operação com direito a crédito", 1, 0, "1.65", "7.60"},
                   {"70", "Operação de aquisição sem direito a crédito", 2, 0, nullptr, nullptr},
                   {"73", "Operação de aquisição a alíquota zero", 1, 1, nullptr, nullptr},
                   {"01", "Operação tributável com alíquota básica", 1, 0, "1.65", "7.60"}};
  for (const auto& s : pisCofins) {
    c.ExecuteWith("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO)"
                  " SELECT :c, :d FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"
                  " WHERE CODIGO_SITUACAO_PIS_COFINS = :c)",
                  {{"c", s.codigo}, {"d", s.descricao}});
    const db::Value pis = s.pis ? db::Value(std::string(s.pis)) : db::Value();
    const db::Value cofins = s.cofins ? db::Value(std::string(s.cofins)) : db::Value();
    c.ExecuteWith("UPDATE TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET OPERACAO = :o, CODIGO_TIPO_TRIBUTACAO = :t,"
                  " TRIBUTADO_ALIQUOTA_ZERO = :z, ALIQ_PIS_NAO_CUMULATIVO = :p, ALIQ_COFINS_NAO_CUMULATIVO = :f"
                  " WHERE CODIGO_SITUACAO_PIS_COFINS = :c",
                  {{"c", s.codigo}, {"o", std::string(s.codigo) < "50" ? "S" : "E"}, {"t", s.tipo}, {"z", s.zero},
                   {"p", pis}, {"f", cofins}});
  }

  // CFOPs of the three natures: purchases within the state and from another, an import, and a
  // sale (which an entry refuses).
  // Their natures: "DE" within the state, "FE" from another, "EI" abroad. 1556 has no PIS/COFINS
  // credit base or type (an item refuses it until they are set).
  const struct {
    const char* codigo;
    const char* descricao;
    const char* operacao;
    const char* natureza;
  } cfops[] = {{"1102", "Compra para comercialização", "E", "DE"},
               {"2102", "Compra para comercialização (outro estado)", "E", "FE"},
               {"3102", "Compra para comercialização (exterior)", "E", "EI"},
               {"1556", "Compra de material para uso ou consumo", "E", "DE"},
               {"5102", "Venda de mercadoria adquirida de terceiros", "S", "DE"}};
  for (const auto& n : cfops) {
    c.ExecuteWith("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) SELECT :c, :d FROM DUAL"
                  " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :c)",
                  {{"c", n.codigo}, {"d", n.descricao}});
    c.ExecuteWith("UPDATE TALVO_MAT.NATUREZA_OPERACAO SET OPERACAO = :o, TIPO_NATUREZA = :n"
                  " WHERE CODIGO_NATUREZA_OPERACAO = :c",
                  {{"c", n.codigo}, {"o", n.operacao}, {"n", n.natureza}});
  }
  // The credit base and type a purchase for resale may claim.
  c.Execute("INSERT INTO TALVO_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_BASE_CREDITO, DESCRICAO_BASE_CREDITO) SELECT '01',"
            " 'Aquisição de bens para revenda' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_FIS.BASE_CREDITO_PIS_COFINS WHERE CODIGO_BASE_CREDITO = '01')");
  c.Execute("INSERT INTO TALVO_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_TIPO_CREDITO, DESCRICAO_TIPO_CREDITO) SELECT '101',"
            " 'Alíquota básica - mercado interno' FROM DUAL WHERE NOT EXISTS"
            " (SELECT 1 FROM TALVO_FIS.TIPO_CREDITO_PIS_COFINS WHERE CODIGO_TIPO_CREDITO = '101')");
  for (const char* cfop : {"1102", "2102", "3102"}) {
    c.ExecuteWith("INSERT INTO TALVO_FIS.BASE_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO)"
                  " VALUES (:c, '01')", {{"c", cfop}});
    c.ExecuteWith("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO)"
                  " VALUES (:c, '101')", {{"c", cfop}});
  }

  // The credit rates of a purchase for resale (PIS 3, COFINS 4, for every company), the cumulative
  // defaults of the credited situation 50, and the presumed credit of 50 % of the cartons' NCM.
  c.Execute("INSERT INTO TALVO_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, SEQUENCIAL_NATUREZA_OPERACAO,"
            " CODIGO_TIPO_IMPOSTO, OBSERVACAO, ALIQUOTA) VALUES (131201, '1102', 3, 'Crédito de PIS', 1.65),"
            " (131202, '1102', 4, 'Crédito de COFINS', 7.6)");
  c.Execute("UPDATE TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET ALIQ_PIS_CUMULATIVO = 0.65, ALIQ_COFINS_CUMULATIVO = 3,"
            " INCIDE_CUSTO_MEDIO = 1 WHERE CODIGO_SITUACAO_PIS_COFINS = '50'");
  c.Execute("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO,"
            " CREDITO_PRESUMIDO_PIS_COFINS) VALUES (1312, '4819.10.00', 'Caixas de papel ou cartão canelado', 50)");
  c.Execute("UPDATE TALVO_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 1312, CODIGO_UNIDADE_COMPRA = 'FD'"
            " WHERE CODIGO_MATERIAL = 7101");
  // Agropecuária Boa Vista's own code of the 20 kg carton; the 10 kg carton is blocked (an item still
  // takes it, with a warning); the dehydrated garlic 7204 has no warehouse at all.
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR,"
            " CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR, DESCRICAO)"
            " VALUES (TALVO_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL, 13001, 7101, 'FD', 'BV-CX20', 'CAIXA 20KG FARDO 25')");
  c.Execute("UPDATE TALVO_MAT.MATERIAL SET SITUACAO = 'B', CODIGO_ALMOXARIFADO = 1312 WHERE CODIGO_MATERIAL = 7102");

  // The court order of Sal Mineral Cerrado's Maracaju branch.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 13004");

  // The draft 6120 of cartons (a printed model 1 invoice), with nothing typed yet.
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
      " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA,"
      " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS,"
      " DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
      " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
      " VALUES (131201, 1, 6120, '1', 'NF', 'A', 1312, 13001, '1', 'M', 'N', :emissao, :d, 1303, 0, 0, 0, 0, 0,"
      " 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
      {data("emissao", hoje - 1), data("d", hoje), {"u", user}});
}

}  // namespace database::demo
