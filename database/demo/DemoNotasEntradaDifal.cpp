// The differential rate, the desonerated ICMS and the IVA data of company 1's purchase items: two
// suppliers from other states (Máquinas Paulistas, SP, single DIFAL base; Implementos Gaúchos, RS,
// double base), an entry-tax ICMS rule of SP purchases for use with its DIFAL form, a fiscal
// classification with its own DIFAL rule, the company's ICMS benefit and the category's adjustment
// code, a public body among the clients, the plough 7131 with its IVA data, the draft 6131 of the
// plough from SP and the return 6132 of the SUFRAMA client 2 on a category of special regime.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaDifal(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;

  // The suppliers from other states and how each has its DIFAL worked out.
  const struct {
    int codigo;
    const char* nome;
    const char* cnpj;
    const char* cidade;
    const char* uf;
    const char* forma;
  } fornecedores[] = {{13121, "Máquinas Paulistas Ltda", "45997418000153", "Ribeirão Preto", "SP", "U"},
                      {13122, "Implementos Gaúchos Ltda", "87045345000140", "Passo Fundo", "RS", "D"}};
  for (const auto& f : fornecedores) {
    c.ExecuteWith("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, ATIVA, CODIGO_ENTIDADE)"
                  " VALUES (:c, :n, :d, :cid, :uf, 1, :c)",
                  {{"c", f.codigo}, {"n", f.nome}, {"d", f.cnpj}, {"cid", f.cidade}, {"uf", f.uf}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL,"
                  " CIDADE, UF, SITUACAO, FORMA_CALCULO_DIFAL, NATUREZA_ESTABELECIMENTO) VALUES (:c, :c, 'J', :d, :n,"
                  " :cid, :uf, 'A', :f, '2')",
                  {{"c", f.codigo}, {"n", f.nome}, {"d", f.cnpj}, {"cid", f.cidade}, {"uf", f.uf}, {"f", f.forma}});
  }

  // The plough (no DIFAL rule of its own) and the disc harrow, whose classification has one.
  c.Execute("INSERT INTO TALVO_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO,"
            " POSSUI_EXCECAO_REGRA_DIFAL, FORMA_CALCULO_DIFAL) VALUES (131301, '84321000', 'Arados', 0, NULL),"
            " (131302, '84322100', 'Grades de discos', 1, 'D')");
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, DESCRICAO, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
            " CODIGO_ALMOXARIFADO, ID_CLASSIFICACAO_FISCAL, IVA_CODIGO_CFOP, IVA_RUBRO, IVA_INCISO, IVA_CAIXA,"
            " IVA_ALIQUOTA) VALUES (7131, 'Arado de discos', 'Arado de discos', 'M', 'UN', 1312, 131301, '1102', '000',"
            " 'a', 10, 10)");
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, DESCRICAO, TIPO_MATERIAL, CODIGO_UNIDADE_MEDIDA,"
            " CODIGO_ALMOXARIFADO, ID_CLASSIFICACAO_FISCAL) VALUES (7132, 'Grade aradora', 'Grade aradora', 'M', 'UN',"
            " 1312, 131302)");
  c.Execute("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (1312, 7131, 1),"
            " (1312, 7132, 1)");
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA)"
            " SELECT '2556', 'Compra de material para uso ou consumo (outro estado)', 'E', 'E' FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '2556')");

  // The entry-tax ICMS rule of a manufacturer's SP purchases for use on category 1312: single base.
  c.ExecuteWith("INSERT INTO TALVO_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA,"
                " UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO, DATA_INICIAL, CODIGO_NATUREZA_OPERACAO,"
                " CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_ORIGEM, ALIQUOTA_ICMS_INTERNO, DIFAL_FORMA_CALCULO,"
                " USUARIO_CRIACAO) VALUES (131301, 1312, 'SP', 'MS', 2, :d, '2556', '000', 12, 12, 18, 'U', UPPER(:u))",
                {data("d", hoje - 365), {"u", user}});

  // The company's ICMS benefit of the untaxed situation (under a state resolution) and the benefit
  // code that goes with a desoneration on categories 1312 and 1313 in MS.
  c.Execute("INSERT INTO TALVO_FIS.EMPRESA_BENEFICIO_ICMS (ID_EMPRESA_BENEFICIO_ICMS, CODIGO_EMPRESA,"
            " CODIGO_SITUACAO_TRIBUTARIA, CODIGO_BENEFICIO, POSSUI_RESOLUCAO_ICMS_SEFAZ) VALUES (131301, 1, '041',"
            " 'MS810001', 1)");

  // Returns of clients of the free-trade zone and public bodies: special regime, stock moved.
  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
            " IMPRIME_NOTA_DEVOLUCAO, FRETE, IMPORTACAO, NOTA_COMPLEMENTO, CONTRATO_DESPESA, CONTROLE_ATIVO, CREDITO_CIAP,"
            " UTILIZA_PERMISSAO_USUARIO, ATUALIZA_ESTOQUE_ENTRADA, OBRIGATORIO_TITULO_PAGAR, ID_MODELO_DOCUMENTO_EFD,"
            " ESTOQUE, POSSUI_REGIME_ESPECIAL) VALUES (1313, 'Devolução de cliente desonerado (Zona Franca, órgão público)',"
            " 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 'S', 0, 1303, 1, 1)");
  c.Execute("INSERT INTO TALVO_MAT.CATEGORIA_AJUSTES_EFD (ID_CATEGORIA_AJUSTES_EFD, SEQUENCIAL_CATEGORIA_ENTRADA, UF,"
            " FINALIDADE, CODIGO_AJUSTE) VALUES (131301, 1312, 'MS', 'ID', 'MS810001'), (131302, 1313, 'MS', 'ID',"
            " 'MS810001')");

  // A public body among the clients.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, ATIVA, CODIGO_ENTIDADE) VALUES"
            " (13123, 'Prefeitura Municipal de Terenos', '03501509000106', 'Terenos', 'MS', 1, 13123)");
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, NOME_FANTAZIA,"
            " CIDADE, UF, ORGAO_PUBLICO) VALUES (13123, 13123, 'J', '03501509000106', 'Prefeitura Municipal de Terenos',"
            " 'Prefeitura de Terenos', 'Terenos', 'MS', '1')");

  // Draft 6131 of the plough from SP for use (ICMS 12 % there, 18 % here) and the return 6132 of 100
  // cartons of the SUFRAMA client 2, each with its item.
  const struct {
    int seq, numero, categoria;
    const char* fornecedor;
    const char* cliente;
    int material;
    const char* cfop;
    double unitario, quantidade;
  } notas[] = {{131301, 6131, 1312, "13121", nullptr, 7131, "2556", 1000, 1},
               {131302, 6132, 1313, nullptr, "2", 7101, "1202", 10, 100}};
  for (const auto& n : notas) {
    const double total = n.unitario * n.quantidade;
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
        " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, CODIGO_INDICE, ORIGEM, CONFERIDA,"
        " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS,"
        " DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
        " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
        " VALUES (:s, 1, :n, '1', 'NF', 'A', :cat, :f, :cli, '1', 'M', 'N', :emissao, :d, 1303, :t, :t, 0, 0, 0,"
        " 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
        {{"s", n.seq}, {"n", n.numero}, {"cat", n.categoria},
         {"f", n.fornecedor ? db::Value(std::string(n.fornecedor)) : db::Value()},
         {"cli", n.cliente ? db::Value(std::string(n.cliente)) : db::Value()}, data("emissao", hoje - 1),
         data("d", hoje), {"t", total}, {"u", user}});
    c.ExecuteWith(
        "INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
        " CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, CODIGO_UNIDADE_MEDIDA, UNIDADE_ENTRADA, QUANTIDADE_UND,"
        " QUANTIDADE, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO,"
        " CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_ICMS, CODIGO_TIPO_TRIBUTACAO, ICMS, ALIQUOTA_ICMS_NFE,"
        " BASE_CALCULO_ICMS, VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, UTILIZACAO,"
        " ALIQUOTA_ESTADO_ORIGEM, ALIQUOTA_ICMS_INTERNO)"
        " VALUES (TALVO_MAT.SQ_ITEM_ENTRADA.NEXTVAL, :s, :m, 1312, :q, 'UN', 'UN', :q, :q, :v, :t, :t, :cfop, '000',"
        " '000', 1, 12, 12, :t, :icms, '03', '70', 'C', :origem, :interno)",
        {{"s", n.seq}, {"m", n.material}, {"q", n.quantidade}, {"v", n.unitario}, {"t", total}, {"cfop", n.cfop},
         {"icms", total * 12 / 100}, {"origem", n.cliente ? db::Value() : db::Value(12)},
         {"interno", n.cliente ? db::Value() : db::Value(18)}});
  }
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA)"
            " SELECT '1202', 'Devolução de venda de mercadoria adquirida de terceiros', 'E', 'E' FROM DUAL"
            " WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = '1202')");
}

}  // namespace database::demo
