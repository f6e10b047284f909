#pragma once
// The host's certificate screen (F_CertificadoInspecao, "Certificado de
// Inspeção") as the certificate and transit-guide layouts of orderpatch read
// it. The host builds the screen from this declaration and the layouts read
// it through the same one, so both agree on the objects that cross.
//
// Before calling a layout's export the host has: listed the orders under key
// 0 of TALVO.CLAUSULA_IN; put Q_Empresa on the chosen company and opened
// Q_Verifica_Imprime_Dados for it; opened Q_Relatorio with the layout's SQL;
// opened the job of the layout's printer (RDprint1 unless the layout says
// RDprint2) on its form's geometry; and set NumeroDocumento, QtdePedidos,
// Col, layout_comestivel (and, outside METODO_C, Consignatario_Ini,
// Destino_Ini, Total_Quantidade and Total_Peso), with ChecouDiversos false.
// It closes the job after the export returns.
//
// The static methods are the screen's own routines the layouts share: the
// DIVERSOS decision, the batch write-back and the closing blocks of the
// Ostreva, Zembra and Quarne pages.
#include <QGridLayout>
#include <QLabel>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/db/DataSource.h"
#include "platform/db/Decimal.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/Query.h"
#include "platform/print/ImpressoraMatricial.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"

// The seal time edit: "hh:mm" typed, read as the fraction of a day (0 when empty).
class EditHora : public ui::Edit {
public:
  EditHora(ui::Component* owner, std::string_view name, QWidget* parent) : ui::Edit(owner, name, parent) {
    SetEditMask("!99:99;1;_");
  }
  db::TDateTime Time() const {
    const std::string t = Text();
    if (t.size() < 5 || t[0] < '0' || t[0] > '9' || t[3] < '0' || t[3] > '9') return 0;
    const int h = (t[0] - '0') * 10 + (t[1] - '0');
    const int m = (t[3] - '0') * 10 + (t[4] - '0');
    if (h > 23 || m > 59) return 0;
    return (h * 60 + m) / 1440.0;
  }
  void SetTime(db::TDateTime t) {
    const int minutos = static_cast<int>(t * 1440 + 0.5) % 1440;
    char b[8];
    std::snprintf(b, sizeof b, "%02d:%02d", minutos / 60, minutos % 60);
    SetText(b);
  }
};

class TF_CertificadoInspecao : public ui::Form {
public:
  TF_CertificadoInspecao(ui::Component* owner, db::Database* banco)
      : ui::Form(owner, "F_CertificadoInspecao"),
        Q_Relatorio(banco),
        Q_Empresa(banco),
        Q_Verifica_Imprime_Dados(banco),
        Q_SIF(banco),
        Q_Pedidos(banco) {
    SetCaption("Certificado de Inspeção");
    RDprint1.TamanhoQteLinhas = 44;
    RDprint1.TamanhoQteColunas = 136;
    RDprint1.TamanhoQteLPP = print::TamanhoLPP::Seis;
    RDprint1.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
    RDprint1.Acentuacao = print::TipoAcentuacao::SemAcento;
    RDprint2.TamanhoQteLinhas = 50;
    RDprint2.TamanhoQteColunas = 92;
    RDprint2.TamanhoQteLPP = print::TamanhoLPP::Seis;
    RDprint2.FonteTamanhoPadrao = print::FonteTamanho::S10cpp;
    RDprint2.Acentuacao = print::TipoAcentuacao::Transliterate;
    Q_Empresa.SQL().SetText(kSqlEmpresa);
    Q_Verifica_Imprime_Dados.SQL().SetText(kSqlVerificaImprimeDados);
    Q_SIF.SQL().SetText(kSqlSIF);
    Q_Pedidos.SQL().SetText(kSqlPedidos);

    auto* grade = new QGridLayout(this);
    int linha = 0;
    auto rotulo = [&](const char* texto, QWidget* w, int coluna = 0) {
      grade->addWidget(new QLabel(QString::fromUtf8(texto), this), linha, coluna);
      grade->addWidget(w, linha, coluna + 1);
    };
    DezeziRadioGroup1 = new ui::RadioGroup(this, "DezeziRadioGroup1", this);
    DezeziRadioGroup1->SetCaption("Documento");
    DezeziRadioGroup1->SetItems({"Guia de Trânsito", "Certificado Sanitário", "Certificado Adicional"});
    DezeziRadioGroup1->SetItemIndex(1);
    grade->addWidget(DezeziRadioGroup1, linha++, 0, 1, 4);
    edit_notas = new ui::Edit(this, "edit_notas", this);
    rotulo("Notas", edit_notas);
    edSerie = new ui::Edit(this, "edSerie", this);
    edSerie->SetText("0");
    rotulo("Série", edSerie, 2);
    ++linha;
    edGrau1 = new ui::Edit(this, "edGrau1", this);
    edGrau1->SetText("0");
    rotulo("Graus", edGrau1);
    edGrau2 = new ui::Edit(this, "edGrau2", this);
    edGrau2->SetText("GRAUS");
    grade->addWidget(edGrau2, linha++, 2, 1, 2);
    edVias = new ui::NumberEdit(this, "edVias", this);
    rotulo("Vias", edVias);
    DezeziDateTimeEdit3 = new EditHora(this, "DezeziDateTimeEdit3", this);
    rotulo("Hora Lacre", DezeziDateTimeEdit3, 2);
    ++linha;
    edit_consignatario = new ui::Edit(this, "edit_consignatario", this);
    rotulo("Consignatário", edit_consignatario);
    edit_destino = new ui::Edit(this, "edit_destino", this);
    rotulo("Destino", edit_destino, 2);
    ++linha;
    edit_remetente = new ui::Edit(this, "edit_remetente", this);
    rotulo("Remetente", edit_remetente);
    edit_embarcador = new ui::Edit(this, "edit_embarcador", this);
    rotulo("Embarcador", edit_embarcador, 2);
    ++linha;
    edit_data_emissao = new ui::DateEdit(this, "edit_data_emissao", this);
    rotulo("Data Emissão", edit_data_emissao);
    EdtSIF = new ui::Edit(this, "EdtSIF", this);
    rotulo("SIF", EdtSIF, 2);
    ++linha;
    CheckBox1 = new ui::CheckBox(this, "CheckBox1", this);
    CheckBox1->SetCaption("Imprime Data de Validade");
    CheckBox1->SetChecked(true);
    grade->addWidget(CheckBox1, linha, 0, 1, 2);
    CheckBox2 = new ui::CheckBox(this, "CheckBox2", this);
    CheckBox2->SetCaption("Com Desdobramento de Transferência");
    grade->addWidget(CheckBox2, linha++, 2, 1, 2);
    edtPontoEmbarque = new ui::Edit(this, "edtPontoEmbarque", this);
    rotulo("Ponto Embarque", edtPontoEmbarque);
    edtMarca = new ui::Edit(this, "edtMarca", this);
    rotulo("Marca ou Letreiro", edtMarca, 2);
    ++linha;
    edtEstabelecimentoOrigem = new ui::Edit(this, "edtEstabelecimentoOrigem", this);
    rotulo("Estabelecimento de Origem", edtEstabelecimentoOrigem);
    edtRemetente = new ui::Edit(this, "edtRemetente", this);
    rotulo("Remetente (transf.)", edtRemetente, 2);
    ++linha;
    edtEmbarcador = new ui::Edit(this, "edtEmbarcador", this);
    rotulo("Embarcador (transf.)", edtEmbarcador);
    edObsGeral = new ui::Edit(this, "edObsGeral", this);
    edObsGeral->SetCharCase(ui::CharCase::Upper);
    rotulo("Observação Geral", edObsGeral, 2);
    ++linha;
    Memo1 = new ui::Memo(this, "Memo1", this);
    rotulo("Observações Corpo", Memo1);
    DBMemo1 = new ui::Memo(this, "DBMemo1", this);
    rotulo("Menor e Maior Data de Produção e de Validade", DBMemo1, 2);
    ++linha;
    DBGrid2 = new ui::DBGrid(this, "DBGrid2", this);
    DBGrid2->SetMultiSelect(true);
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetDataSource(&DS_Pedidos);
    grade->addWidget(DBGrid2, linha++, 0, 1, 4);
  }

  // Printers: RDprint1 44 x 136 at six lines per inch, condensed, accents
  // stripped; RDprint2 50 x 92, pica, accents transliterated.
  print::ImpressoraMatricial RDprint1;
  print::ImpressoraMatricial RDprint2;
  db::Query Q_Relatorio;               // one row per printed item, the layout's SQL
  db::Query Q_Empresa;                 // current row: the chosen company (CIDADE, NOME_EMPRESA)
  db::Query Q_Verifica_Imprime_Dados;  // IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA
  db::Query Q_SIF;                     // SIF numbers of the selection (column SIF)
  db::Query Q_Pedidos;                 // orders of the chosen load list
  db::DataSource DS_Pedidos{&Q_Pedidos};

  ui::RadioGroup* DezeziRadioGroup1 = nullptr;  // 0 guide, 1 certificate, 2 additional certificate
  ui::Edit* edSerie = nullptr;
  ui::Edit* edGrau1 = nullptr;
  ui::Edit* edGrau2 = nullptr;
  ui::NumberEdit* edVias = nullptr;
  EditHora* DezeziDateTimeEdit3 = nullptr;  // seal time
  ui::Edit* edit_notas = nullptr;
  ui::Edit* edit_consignatario = nullptr;
  ui::Edit* edit_destino = nullptr;
  ui::Edit* edit_remetente = nullptr;
  ui::Edit* edit_embarcador = nullptr;
  ui::DateEdit* edit_data_emissao = nullptr;
  ui::Edit* EdtSIF = nullptr;
  ui::CheckBox* CheckBox1 = nullptr;  // prints the expiry date
  ui::CheckBox* CheckBox2 = nullptr;  // transfer split: the five edits below replace the report's texts
  ui::Edit* edtPontoEmbarque = nullptr;
  ui::Edit* edtMarca = nullptr;
  ui::Edit* edtEstabelecimentoOrigem = nullptr;
  ui::Edit* edtRemetente = nullptr;
  ui::Edit* edtEmbarcador = nullptr;
  ui::Memo* Memo1 = nullptr;
  ui::Edit* edObsGeral = nullptr;
  ui::Memo* DBMemo1 = nullptr;  // the current order's OBSERVACAO_CERTIFICADO
  ui::DBGrid* DBGrid2 = nullptr;  // the orders of Q_Pedidos, several marked at once

  // Shared by the host, the layouts and the static methods of this screen.
  int Col = 0;  // added to every column of the closing blocks
  bool ImprimeDiversos = false;
  bool ChecouDiversos = false;
  std::string Consignatario_Ini, Consignatario_Fim;
  std::string Destino_Ini, Destino_Fim;
  double Total_Quantidade = 0;
  double Total_Peso = 0;
  std::string Consignatario_Primeiro, Destino_Primeiro;
  double Total_Pagina_Qtde = 0;  // running totals of the page being printed
  double Total_Pagina_Peso = 0;
  int NumeroDocumento = 0;
  int QtdePedidos = 0;
  int layout_comestivel = 0;  // non-zero: the edible-products variant
  // Today's date for the blocks that print it (a test sets a fixed day).
  std::function<db::TDateTime()> Hoje = [] { return db::NowLocal(); };

  // Decides once per job whether consignee and destination print as "DIVERSOS".
  static void VerificaDiversos(TF_CertificadoInspecao& f);
  // The text with each carriage return and line feed as one blank.
  static std::string RemoveChar(TF_CertificadoInspecao& f, const std::string& texto);

  // Which batches GravaDocumentoLotes marks: of every order under scratch
  // key 0, or of one order and product (a guide passes its report's first row).
  enum class LotesDocumento { Selecao, Item };
  // Writes the document's type ("G" for radio item 0, else "C") and
  // NumeroDocumento into the slaughter batches of the order company's own
  // SIF, in one statement; batches of other plants keep theirs. `marca`: the
  // layout's program marker ("/*PRG# 6111*/") after the selection's SELECT, and
  // after the UPDATE too when `marcaNoUpdate`.
  static void GravaDocumentoLotes(TF_CertificadoInspecao& f, LotesDocumento forma, int pedido = 0, int produto = 0,
                                  const char* marca = nullptr, bool marcaNoUpdate = false);

  // Closing blocks of one page on RDprint1; the caller starts the next page.
  static void ImprimeTotaisCertificadoSanitario(TF_CertificadoInspecao& f);
  static void ImprimeTotaisGuiaTransitoZembra(TF_CertificadoInspecao& f);
  static void ImprimeTotaisGuiaTransitoOstreva(TF_CertificadoInspecao& f);
  static void ImprimeTotaisGuiaTransito(TF_CertificadoInspecao& f);
  static void ImprimeTotaisGuiaTransitoQuarne(TF_CertificadoInspecao& f);
  // Total_Quantidade and Total_Peso as the screen sets them before a print: the
  // sums of QUANTIDADE and PESO over the report's rows (the items selected).
  // The report is left on its first row. Inline: the host's screen runs it.
  static void TotalizaSelecao(TF_CertificadoInspecao& f) {
    double quantidade = 0, peso = 0;
    db::Query& r = f.Q_Relatorio;
    for (r.First(); !r.Eof(); r.Next()) {
      const db::Field* q = r.FindField("QUANTIDADE");
      const db::Field* p = r.FindField("PESO");
      // Kept to the decimals the database sums in.
      if (q && !q->IsNull()) quantidade = db::RoundSignificant(quantidade + q->AsFloat());
      if (p && !p->IsNull()) peso = db::RoundSignificant(peso + p->AsFloat());
    }
    r.First();
    f.Total_Quantidade = quantidade;
    f.Total_Peso = peso;
  }

  static constexpr const char* kSqlEmpresa =
      "SELECT /*PRG# 247*/ * FROM (SELECT EMPRESA.CODIGO_EMPRESA,"
      " '(' || LPAD(EMPRESA.CODIGO_EMPRESA, 2, '0') || ') ' || EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL, EMPRESA.UF,"
      " EMPRESA.CIDADE || ' - ' || EMPRESA.UF CIDADE, EMPRESA.RAZAO_SOCIAL NOME_EMPRESA, EMPRESA.RAMO_ATIVIDADE"
      "  FROM TALVO_FIS.EMPRESA EMPRESA WHERE TALVO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1) E"
      " ORDER BY RAZAO_SOCIAL";
  static constexpr const char* kSqlVerificaImprimeDados =
      "SELECT /*PRG# 247*/ IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA, SOMA_FRETE_NOTA FROM TALVO_VEN.PARAMETROS"
      " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";
  // The SIF of the plant (company) of every batch of the selected orders' items: the company of
  // the production line whose factory code ends the box number, else of the label parameters
  // whose company code does; and the order company's SIF for items without batches.
  static constexpr const char* kSqlSIF =
      "SELECT /*PRG# 247*/ DISTINCT SIF FROM ("
      " SELECT E.SIF FROM TALVO_VEN.ITEM_PEDIDO I"
      "  JOIN TALVO_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
      "  JOIN TALVO_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE"
      "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = COALESCE("
      "   (SELECT MIN(LP.CODIGO_EMPRESA) FROM TALVO_PCP.LINHA_PRODUCAO LP"
      "     WHERE LP.CODIGO_FABRICA = SUBSTR(LE.NUMERO_CAIXA, LENGTH(LE.NUMERO_CAIXA) - 2, 3)),"
      "   (SELECT MIN(PE.CODIGO_EMPRESA) FROM TALVO_PCP.PARAMETRO_NUMERO_ETIQUETA PE"
      "     WHERE LPAD(TO_CHAR(PE.CODIGO_EMPRESA), 3, '0') = SUBSTR(LE.NUMERO_CAIXA, LENGTH(LE.NUMERO_CAIXA) - 2, 3)))"
      "  WHERE I.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
      " UNION ALL"
      " SELECT E.SIF FROM TALVO_VEN.ITEM_PEDIDO I"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"
      "  WHERE I.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
      "    AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO_LOTE IPL"
      "                     WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)) S"
      " WHERE SIF IS NOT NULL ORDER BY SIF";
  // The report statement of the screen: the invoiced products ('G' or 'I')
  // of the orders under scratch key 0, one row per product and plant, in
  // the order of their descriptions.
  static constexpr const char* kSqlRelatorio =
      "SELECT /*PRG# 247*/ PR.DESCRICAO, MAX(NS.ESPECIE_VOLUMES) NATUREZA_VOLUME, SUM(I.QUANTIDADE) QUANTIDADE,"
      " SUM(I.PESO) PESO,"
      " (SELECT CASE WHEN MIN(N2.NOTA_SAIDA) = MAX(N2.NOTA_SAIDA) THEN '' || MIN(N2.NOTA_SAIDA)"
      "              ELSE MIN(N2.NOTA_SAIDA) || ' a ' || MAX(N2.NOTA_SAIDA) END"
      "    FROM TALVO_MAT.NOTA_SAIDA N2 WHERE N2.SITUACAO IN ('G', 'I')"
      "     AND N2.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)) NOTAS,"
      " CASE WHEN MIN(CL.RAZAO_SOCIAL) = MAX(CL.RAZAO_SOCIAL) THEN MIN(CL.RAZAO_SOCIAL) ELSE 'DIVERSOS' END"
      "   CONSIGNATARIO,"
      " CASE WHEN MIN(CL.CIDADE || ' - ' || CL.UF) = MAX(CL.CIDADE || ' - ' || CL.UF)"
      "      THEN MIN(CL.CIDADE || ' - ' || CL.UF) ELSE 'DIVERSOS' END DESTINO,"
      " E.RAZAO_SOCIAL REMETENTE, E.RAZAO_SOCIAL EMBARCADOR, E.CIDADE || ' - ' || E.UF PONTO_EMBARQUE,"
      " E.CIDADE CIDADE, '' ESTABELECIMENTO_ORIGEM, NVL(MAX(NS.MARCA), ' ') MARCA, E.SIF SIF, E.SIF SIF_EMPRESA,"
      " E.RAZAO_SOCIAL NOME_FANTASIA, 'Rodoviario - ' || ' PLACA: ' || R.PLACA_VEICULO MEIO_TRANSPORTE,"
      " R.PLACA_VEICULO PLACA_VEICULO, R.PLACA_VEICULO PLACAS, R.NUMERO_LACRE NUMERO_LACRE,"
      " '' HORA_LACRE, MIN(NS.DATA_EMISSAO) DATA_EMISSAO, MAX(P.OBSERVACAO_CERTIFICADO) OBSERVACAO_CERTIFICADO,"
      " MIN(P.SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO,"
      " E.CODIGO_EMPRESA CODIGO_EMPRESA, SUM(I.QUANTIDADE) NUMERO_VOLUMES, MAX(NS.ESPECIE_VOLUMES) EMBALAGEM,"
      // the production and expiry dates of the product's boxes in the row's (first) order
      " TALVO_VEN.PKG_PEDIDO.DATA_PRODUCAO_VALIDADE_CERTF(MIN(P.SEQUENCIAL_PEDIDO), PR.SEQUENCIAL_PRODUTO)"
      "   PRODUCAO_VALIDADE_PRODUTO"
      "  FROM TALVO_MAT.NOTA_SAIDA NS"
      "  JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA"
      "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
      "  LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"
      " WHERE NS.SITUACAO IN ('G', 'I')"
      "   AND NS.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
      " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.CIDADE, E.UF, E.SIF,"
      "          R.PLACA_VEICULO, R.NUMERO_LACRE"
      " ORDER BY PR.DESCRICAO";
  // The per-order report statement: as kSqlRelatorio, one row per product
  // and order (and certificate composition entry), so that each row's order
  // and product name the boxes a certificate marks; the product by its
  // composition's description, else its certificate or billing description,
  // quantity and weight scaled by the composition; the load list's vehicle
  // and departure time. Of an order with a shipment client only the invoices
  // addressed to that client.
  static constexpr const char* kSqlRelatorioFrig =
      "SELECT /*PRG# 247*/ NVL(C.DESCRICAO, NVL(PR.DESCRICAO_CERTIFICADO, NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO)))"
      "   DESCRICAO, MAX(NS.ESPECIE_VOLUMES) NATUREZA_VOLUME,"
      " CASE WHEN NVL(C.QUANTIDADE, 0) <> 0 THEN SUM(I.QUANTIDADE) * C.QUANTIDADE ELSE SUM(I.QUANTIDADE) END QUANTIDADE,"
      " CASE WHEN NVL(C.PERCENTUAL, 0) <> 0 THEN SUM(I.PESO) * C.PERCENTUAL / 100 ELSE SUM(I.PESO) END PESO,"
      " (SELECT CASE WHEN MIN(N2.NOTA_SAIDA) = MAX(N2.NOTA_SAIDA) THEN '' || MIN(N2.NOTA_SAIDA)"
      "              ELSE MIN(N2.NOTA_SAIDA) || ' a ' || MAX(N2.NOTA_SAIDA) END"
      "    FROM TALVO_MAT.NOTA_SAIDA N2 JOIN TALVO_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = N2.SEQUENCIAL_PEDIDO"
      "   WHERE N2.SITUACAO IN ('G', 'I')"
      "     AND (P2.CODIGO_CLIENTE_REMESSA IS NULL OR N2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE_REMESSA)"
      "     AND N2.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)) NOTAS,"
      " CASE WHEN MIN(CL.RAZAO_SOCIAL) = MAX(CL.RAZAO_SOCIAL) THEN MIN(CL.RAZAO_SOCIAL) ELSE 'DIVERSOS' END"
      "   CONSIGNATARIO,"
      " CASE WHEN MIN(CL.CIDADE || ' - ' || CL.UF) = MAX(CL.CIDADE || ' - ' || CL.UF)"
      "      THEN MIN(CL.CIDADE || ' - ' || CL.UF) ELSE 'DIVERSOS' END DESTINO,"
      " E.RAZAO_SOCIAL REMETENTE, E.RAZAO_SOCIAL EMBARCADOR, E.CIDADE || ' - ' || E.UF PONTO_EMBARQUE,"
      " E.CIDADE CIDADE, E.ESTABELECIMENTO_ORIGEM ESTABELECIMENTO_ORIGEM, NVL(MAX(NS.MARCA), ' ') MARCA, E.SIF SIF,"
      " E.SIF SIF_EMPRESA, E.RAZAO_SOCIAL NOME_FANTASIA,"
      " SUBSTR(TALVO_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) || ' PLACA: ' || R.PLACA_VEICULO"
      "   MEIO_TRANSPORTE,"
      " R.PLACA_VEICULO PLACA_VEICULO, R.PLACA_VEICULO PLACAS, R.NUMERO_LACRE NUMERO_LACRE,"
      " TO_CHAR(R.DATA_SAIDA, 'HH24:MI') HORA_LACRE, MIN(NS.DATA_EMISSAO) DATA_EMISSAO,"
      " P.OBSERVACAO_CERTIFICADO OBSERVACAO_CERTIFICADO, P.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO,"
      " PR.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO, E.CODIGO_EMPRESA CODIGO_EMPRESA, SUM(I.QUANTIDADE) NUMERO_VOLUMES,"
      " MAX(NS.ESPECIE_VOLUMES) EMBALAGEM,"
      " TALVO_VEN.PKG_PEDIDO.DATA_PRODUCAO_VALIDADE_CERTF(P.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO)"
      "   PRODUCAO_VALIDADE_PRODUTO"
      "  FROM TALVO_MAT.NOTA_SAIDA NS"
      "  JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA"
      "  LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
      "  LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"
      "  LEFT JOIN TALVO_VEN.COMPOSICAO_CERTIFICADO C ON C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
      " WHERE NS.SITUACAO IN ('G', 'I')"
      "   AND NS.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
      "   AND (P.CODIGO_CLIENTE_REMESSA IS NULL OR NS.CODIGO_CLIENTE = P.CODIGO_CLIENTE_REMESSA)"
      " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO, PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO_FATURAMENTO,"
      "          C.DESCRICAO, C.QUANTIDADE, C.PERCENTUAL, P.SEQUENCIAL_PEDIDO, P.OBSERVACAO_CERTIFICADO,"
      "          E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.CIDADE, E.UF, E.SIF, E.ESTABELECIMENTO_ORIGEM,"
      "          R.CODIGO_VEICULO, R.PLACA_VEICULO, R.NUMERO_LACRE, R.DATA_SAIDA"
      " ORDER BY DESCRICAO, SEQUENCIAL_PEDIDO";
  // The Zembra report statement: as kSqlRelatorioFrig, one row per order,
  // product and plant of the goods (the SIF of each box's entry batch, else the
  // order company's), with quantity and weight summed over the order's boxes
  // of the product (the invoice items for an order without boxes), scaled by
  // the certificate composition; the description trimmed, with the product's
  // production and expiry dates. Of an order with a shipment client only the
  // invoices addressed to that client.
  static constexpr const char* kSqlRelatorioZembra =
      "SELECT /*PRG# 247*/ TRIM(NVL(C.DESCRICAO, NVL(PR.DESCRICAO_CERTIFICADO, NVL(PR.DESCRICAO_FATURAMENTO,"
      "   PR.DESCRICAO)))) DESCRICAO, O.NATUREZA_VOLUME NATUREZA_VOLUME,"
      " CASE WHEN NVL(C.QUANTIDADE, 0) <> 0 THEN SUM(S.QUANTIDADE) * C.QUANTIDADE ELSE SUM(S.QUANTIDADE) END QUANTIDADE,"
      " CASE WHEN NVL(C.PERCENTUAL, 0) <> 0 THEN SUM(S.PESO) * C.PERCENTUAL / 100 ELSE SUM(S.PESO) END PESO,"
      " (SELECT CASE WHEN MIN(N2.NOTA_SAIDA) = MAX(N2.NOTA_SAIDA) THEN '' || MIN(N2.NOTA_SAIDA)"
      "              ELSE MIN(N2.NOTA_SAIDA) || ' a ' || MAX(N2.NOTA_SAIDA) END"
      "    FROM TALVO_MAT.NOTA_SAIDA N2 JOIN TALVO_VEN.PEDIDO P2 ON P2.SEQUENCIAL_PEDIDO = N2.SEQUENCIAL_PEDIDO"
      "   WHERE N2.SITUACAO IN ('G', 'I')"
      "     AND (P2.CODIGO_CLIENTE_REMESSA IS NULL OR N2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE_REMESSA)"
      "     AND N2.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)) NOTAS,"
      " CASE WHEN O.CONSIGNATARIO_MIN = O.CONSIGNATARIO_MAX THEN O.CONSIGNATARIO_MIN ELSE 'DIVERSOS' END CONSIGNATARIO,"
      " CASE WHEN O.DESTINO_MIN = O.DESTINO_MAX THEN O.DESTINO_MIN ELSE 'DIVERSOS' END DESTINO,"
      " E.RAZAO_SOCIAL REMETENTE, E.RAZAO_SOCIAL EMBARCADOR, E.CIDADE || ' - ' || E.UF PONTO_EMBARQUE,"
      " E.CIDADE CIDADE, E.ESTABELECIMENTO_ORIGEM ESTABELECIMENTO_ORIGEM, NVL(O.MARCA, ' ') MARCA, S.SIF SIF,"
      " E.SIF SIF_EMPRESA, E.RAZAO_SOCIAL NOME_FANTASIA,"
      " SUBSTR(TALVO_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) || ' PLACA: ' || R.PLACA_VEICULO"
      "   MEIO_TRANSPORTE,"
      " R.PLACA_VEICULO PLACA_VEICULO, R.PLACA_VEICULO PLACAS, R.NUMERO_LACRE NUMERO_LACRE,"
      " TO_CHAR(R.DATA_SAIDA, 'HH24:MI') HORA_LACRE, O.DATA_EMISSAO DATA_EMISSAO,"
      " P.OBSERVACAO_CERTIFICADO OBSERVACAO_CERTIFICADO, P.SEQUENCIAL_PEDIDO SEQUENCIAL_PEDIDO,"
      " PR.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO, E.CODIGO_EMPRESA CODIGO_EMPRESA, SUM(S.QUANTIDADE) NUMERO_VOLUMES,"
      " O.NATUREZA_VOLUME EMBALAGEM,"
      " TALVO_VEN.PKG_PEDIDO.DATA_PRODUCAO_VALIDADE_CERTF(P.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO)"
      "   PRODUCAO_VALIDADE_PRODUTO"
      "  FROM ("
      // the order's boxes of the products its invoices carry
      "   SELECT IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO,"
      "          NVL((SELECT MIN(LE.CODIGO_SIF) FROM TALVO_PCP.LOTE_ENTRADA LE"
      "                WHERE LE.ID_ITEM_PEDIDO_LOTE = IPL.ID_ITEM_PEDIDO_LOTE), EP.SIF) SIF,"
      "          IPL.QUANTIDADE QUANTIDADE, IPL.PESO PESO"
      "     FROM TALVO_VEN.ITEM_PEDIDO_LOTE IPL"
      "     JOIN TALVO_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO"
      "     JOIN TALVO_VEN.PEDIDO PP ON PP.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
      "     JOIN TALVO_FIS.EMPRESA EP ON EP.CODIGO_EMPRESA = PP.CODIGO_EMPRESA"
      "    WHERE IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
      "      AND EXISTS (SELECT 1 FROM TALVO_MAT.NOTA_SAIDA N3"
      "                    JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I3 ON I3.SEQUENCIAL_NOTA_SAIDA = N3.SEQUENCIAL_NOTA_SAIDA"
      "                   WHERE N3.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO AND N3.SITUACAO IN ('G', 'I')"
      "                     AND I3.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
      "                     AND (PP.CODIGO_CLIENTE_REMESSA IS NULL OR N3.CODIGO_CLIENTE = PP.CODIGO_CLIENTE_REMESSA))"
      "   UNION ALL"
      // the invoice items of an order without boxes
      "   SELECT NS.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, EN.SIF SIF, I.QUANTIDADE QUANTIDADE, I.PESO PESO"
      "     FROM TALVO_MAT.NOTA_SAIDA NS"
      "     JOIN TALVO_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
      "     JOIN TALVO_VEN.PEDIDO PN ON PN.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
      "     JOIN TALVO_FIS.EMPRESA EN ON EN.CODIGO_EMPRESA = NS.CODIGO_EMPRESA"
      "    WHERE NS.SITUACAO IN ('G', 'I')"
      "      AND NS.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
      "      AND (PN.CODIGO_CLIENTE_REMESSA IS NULL OR NS.CODIGO_CLIENTE = PN.CODIGO_CLIENTE_REMESSA)"
      "      AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO_LOTE IPL2"
      "                        JOIN TALVO_VEN.ITEM_PEDIDO IP2 ON IP2.SEQUENCIAL_ITEM_PEDIDO = IPL2.SEQUENCIAL_ITEM_PEDIDO"
      "                       WHERE IP2.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO)) S"
      // each order's invoices: client, brand, package, issue date, load list and company
      "  JOIN (SELECT NZ.SEQUENCIAL_PEDIDO, MIN(CL.RAZAO_SOCIAL) CONSIGNATARIO_MIN, MAX(CL.RAZAO_SOCIAL) CONSIGNATARIO_MAX,"
      "               MIN(CL.CIDADE || ' - ' || CL.UF) DESTINO_MIN, MAX(CL.CIDADE || ' - ' || CL.UF) DESTINO_MAX,"
      "               MAX(NZ.MARCA) MARCA, MAX(NZ.ESPECIE_VOLUMES) NATUREZA_VOLUME, MIN(NZ.DATA_EMISSAO) DATA_EMISSAO,"
      "               MAX(NZ.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO, MAX(NZ.CODIGO_EMPRESA) CODIGO_EMPRESA"
      "          FROM TALVO_MAT.NOTA_SAIDA NZ"
      "          JOIN TALVO_VEN.PEDIDO PO ON PO.SEQUENCIAL_PEDIDO = NZ.SEQUENCIAL_PEDIDO"
      "          LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NZ.CODIGO_CLIENTE"
      "         WHERE NZ.SITUACAO IN ('G', 'I')"
      "           AND NZ.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM TALVO.CLAUSULA_IN WHERE CHAVE = 0)"
      "           AND (PO.CODIGO_CLIENTE_REMESSA IS NULL OR NZ.CODIGO_CLIENTE = PO.CODIGO_CLIENTE_REMESSA)"
      "         GROUP BY NZ.SEQUENCIAL_PEDIDO) O ON O.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = S.SEQUENCIAL_PRODUTO"
      "  JOIN TALVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO"
      "  JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = O.CODIGO_EMPRESA"
      "  LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = O.SEQUENCIAL_ROMANEIO"
      "  LEFT JOIN TALVO_VEN.COMPOSICAO_CERTIFICADO C ON C.SEQUENCIAL_PRODUTO = S.SEQUENCIAL_PRODUTO"
      " GROUP BY S.SEQUENCIAL_PEDIDO, S.SEQUENCIAL_PRODUTO, S.SIF, PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO,"
      "          PR.DESCRICAO_CERTIFICADO, PR.DESCRICAO_FATURAMENTO, C.DESCRICAO, C.QUANTIDADE, C.PERCENTUAL,"
      "          P.SEQUENCIAL_PEDIDO, P.OBSERVACAO_CERTIFICADO, O.CONSIGNATARIO_MIN, O.CONSIGNATARIO_MAX,"
      "          O.DESTINO_MIN, O.DESTINO_MAX, O.MARCA, O.NATUREZA_VOLUME, O.DATA_EMISSAO, E.CODIGO_EMPRESA,"
      "          E.RAZAO_SOCIAL, E.CIDADE, E.UF, E.SIF, E.ESTABELECIMENTO_ORIGEM, R.CODIGO_VEICULO, R.PLACA_VEICULO,"
      "          R.NUMERO_LACRE, R.DATA_SAIDA"
      " ORDER BY DESCRICAO, SEQUENCIAL_PEDIDO, SIF";
  static constexpr const char* kSqlPedidos =
      "SELECT /*PRG# 247*/ P.SEQUENCIAL_PEDIDO, P.OBSERVACAO_CERTIFICADO FROM TALVO_VEN.PEDIDO P"
      " WHERE P.SEQUENCIAL_ROMANEIO = :sequencial_romaneio ORDER BY P.SEQUENCIAL_PEDIDO";
};

// How the certificates and guides read a column of a query's current row:
// empty, 0 or no date for a null value and for a query closed or without rows.
namespace certificado {
std::string Txt(db::Query& q, const char* coluna);
double Num(db::Query& q, const char* coluna);
db::TDateTime Data(db::Query& q, const char* coluna);
// The text with each carriage return and line feed as one blank.
std::string RemoveChar(const std::string& texto);
}  // namespace certificado
