#pragma once
// The screen the ERP hands to the print export of the stand-alone service
// invoice (ex_impressao_nota_saida_avulsa_servico_Fenzolas), with the
// printer object beside it. The layout reads its three data sets in this
// order; the host builds the screen from this declaration and billingpatch
// reads it through the same one, so both agree on the objects that cross.
//
//   Q_Nota    one row per invoice to print, in the order the screen gives:
//             TIPO_PESSOA, CNPJ_CLIENTE, DESCRICAO_NATUREZA_OPERACAO,
//             CODIGO_NATUREZA_OPERACAO, DATA_EMISSAO (date), NOTA_SAIDA,
//             NOME_CLIENTE, ENDERECO_CLIENTE, CIDADE_CLIENTE, UF_CLIENTE,
//             INSCRICAO_ESTADUAL_CLIENTE, SEQUENCIAL_NOTA_SAIDA,
//             OBSERVACOES_CORPO, VALOR_TOTAL
//   Q_Item    parameter sequencial_nota_saida: the invoice's service lines,
//             CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL
//   Q_Resumo  parameter sequencial_nota_saida: one row of the invoice's tax
//             totals, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class TF_NotaServicoAvulsa : public ui::Form {
public:
  TF_NotaServicoAvulsa(ui::Component* owner, db::Database* banco)
      : ui::Form(owner, "F_NotaServicoAvulsa"), Q_Nota(banco), Q_Item(banco), Q_Resumo(banco) {
    SetCaption("Nota Fiscal Avulsa de Serviço");
    Q_Nota.SQL().SetText(kSqlNota);
    Q_Item.SQL().SetText(kSqlItem);
    Q_Resumo.SQL().SetText(kSqlResumo);
  }

  // Stands on the invoices asked for (keys of TALVO_MAT.NOTA_SAIDA), by stored number.
  void Seleciona(const std::vector<double>& chaves) {
    Q_Nota.Close();
    std::string lista;
    for (size_t i = 0; i < chaves.size(); ++i) lista += (i ? ", :k" : ":k") + std::to_string(i);
    Q_Nota.SQL().SetText(std::string(kSqlNota) + " AND N.SEQUENCIAL_NOTA_SAIDA IN (" +
                         (lista.empty() ? std::string("NULL") : lista) + ")" +
                         " ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA");
    for (size_t i = 0; i < chaves.size(); ++i) Q_Nota.ParamByName("k" + std::to_string(i)).SetAsFloat(chaves[i]);
  }

  // In the order the layout takes them.
  db::Query Q_Nota;
  db::Query Q_Item;
  db::Query Q_Resumo;

  static constexpr const char* kSqlNota =
      "SELECT /*PRG#7601*/ N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.DATA_EMISSAO, N.OBSERVACOES_CORPO, N.VALOR_TOTAL,"
      " CL.TIPO_PESSOA, CL.CGC CNPJ_CLIENTE, CL.RAZAO_SOCIAL NOME_CLIENTE,"
      " CL.ENDERECO || DECODE(CL.NUMERO, NULL, '', ', ' || CL.NUMERO) ENDERECO_CLIENTE,"
      " CL.CIDADE CIDADE_CLIENTE, CL.UF UF_CLIENTE, CL.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE,"
      " TALVO_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,"
      " TALVO_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO"
      "  FROM TALVO_MAT.NOTA_SAIDA N"
      "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE"
      " WHERE N.SEQUENCIAL_NOTA_SAIDA > 0";
  // A service line's own text when it has one, else the product's description.
  static constexpr const char* kSqlItem =
      "SELECT /*PRG#7601*/ PR.CODIGO_PRODUTO, NVL(I.DESCRICAO_SERVICO, PR.DESCRICAO) DESCRICAO, I.QUANTIDADE,"
      " I.VALOR_UNITARIO, NVL(I.TOTAL_ITEM, ROUND(NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0), 2)) VALOR_TOTAL"
      "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
      "  LEFT JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
      " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"
      " ORDER BY I.ID_ITEM_SAIDA_PRODUTO";
  // The service's tax is kept in the items' tax columns.
  static constexpr const char* kSqlResumo =
      "SELECT /*PRG#7601*/ NVL(SUM(I.BASE_CALCULO_ICMS), 0) BASE_CALCULO, NVL(MAX(I.ALIQUOTA_ICMS), 0) ALIQUOTA,"
      " NVL(SUM(I.VALOR_ICMS), 0) IMPOSTO_DEBITADO"
      "  FROM TALVO_VEN.ITEM_SAIDA_PRODUTO I"
      " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida";
};
