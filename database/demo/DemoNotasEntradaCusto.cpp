// The cost apportionment of company 1's purchase invoices ("Fin&anceiro"): two commitments whose
// codes are also the numbers of leaf accounts under "6.24 Despesas de manutenção", so the chart works
// in both modes (PLANO_CONTAS_UNIFICADO 0: the commitments granted to the demo user through its cost
// objects; 1: the accounts themselves) — 6241 "Manutenção de máquinas" (group "D", cost centre, the
// cost objects Abate 7241 and Desossa 7242) and 6242 "Perdas não operacionais" (group "I", no cost
// centre); the apportionment table 13241 (60 % Abate, 40 % Desossa on 6241); and draft 6240 (key
// 132401) of Agropecuária Boa Vista, maintenance services of 1.500,00 not yet apportioned. The
// invoices' costs are apportioned from 30 days ago on (DATA_SISTEMA_CUSTO_NE, set with the header
// form's demo), so 6240's payable buttons wait for its balance to reach 0,00.
#include <string>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedNotasEntradaCusto(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  const auto& data = DataParam;

  c.Execute("INSERT INTO TALVO_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES"
            " (13241, 'Despesas de manutenção', 'D'), (13242, 'Não operacionais', 'I')");
  c.Execute("INSERT INTO TALVO_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO,"
            " TIPO_EMPENHO_FINANCEIRO, CODIGO_CONTA_CONTABIL) VALUES"
            " (6241, 'Manutenção de máquinas', 13241, 1, 1, 132402), (6242, 'Perdas não operacionais', 13242, 1, 1, 132403)");
  c.Execute("INSERT INTO TALVO_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO_CONTA, ATIVA, CODIGO_CONTA_PAI,"
            " CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, CODIGO_GRUPO_EMPENHO, CLASSIFICACAO, TIPO_CLASSIFICACAO) VALUES"
            " (132401, '624', 'Despesas de manutenção', 1, NULL, 1, 0, 13241, '6.24', 'D'),"
            " (132402, '6241', 'Manutenção de máquinas', 1, 132401, 1, 1, 13241, '6.24.01', 'D'),"
            " (132403, '6242', 'Perdas não operacionais', 1, 132401, 1, 0, 13242, '6.24.02', 'D')");
  c.Execute("INSERT INTO TALVO_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES"
            " (7241, 'Abate', 1), (7242, 'Desossa', 1)");
  c.Execute("INSERT INTO TALVO_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES"
            " (132402, 7241), (132402, 7242)");
  c.ExecuteWith("INSERT INTO TALVO_GER.OBJETO_CUSTO_FUNCIONARIO (SEQUENCIAL_OBJETO_FUNCIONARIO, CODIGO_OBJETO_CUSTO,"
                " CODIGO_FUNCIONARIO) SELECT O.CODIGO_OBJETO_CUSTO, O.CODIGO_OBJETO_CUSTO, F.CODIGO_FUNCIONARIO"
                " FROM TALVO_GER.OBJETO_CUSTO O, TALVO_RH.FUNCIONARIO F"
                " WHERE O.CODIGO_OBJETO_CUSTO IN (7241, 7242) AND F.USERNAME = UPPER(:u)",
                {{"u", user}});
  c.Execute("INSERT INTO TALVO_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO,"
            " CODIGO_CONTA_CONTABIL) VALUES (6241, 1, 7241, 132402), (6241, 1, 7242, 132402), (6242, 1, 7241, 132403)");
  c.ExecuteWith("INSERT INTO TALVO_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO, USUARIO) VALUES"
                " (13241, 'Manutenção abate e desossa', UPPER(:u))",
                {{"u", user}});
  c.Execute("INSERT INTO TALVO_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO,"
            " CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (132401, 13241, 6241, 7241, 60), (132402, 13241, 6241, 7242, 40)");

  // Draft 6240: services on the company's model 01 (no access key), entered today.
  c.ExecuteWith(
      "INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,"
      " SITUACAO, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_INDICE, ORIGEM, CONFERIDA,"
      " DATA_EMISSAO, DATA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESCONTOS,"
      " DESPESAS_ACESSORIAS, VALOR_IPI, SUBSTITUICAO_ICMS, VALOR_SERVICO, TIPO_FRETE, IMPORTADA,"
      " TIPO_DOCUMENTOS_RELACIONADOS, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, SENHA, USUARIO)"
      " VALUES (132401, 1, 6240, '1', 'NF', 'A', 1301, 13001, '1', 'M', 'N', :emissao, :d, 1303, 1500, 1500, 0, 0, 0,"
      " 0, 0, 0, 'C', 0, 'NE', 0, 0, 0, TALVO_MAT.SQ_SENHA_NOTA.NEXTVAL, UPPER(:u))",
      {data("emissao", hoje - 1), data("d", hoje), {"u", user}});
}

}  // namespace database::demo
