// The "Permissões" tab of the employee form: ten sub-tabs of check boxes, each bound to its
// column of the record, the mode groups beside their boxes and the rules between dependent boxes.
#include <QApplication>

#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/ui/FieldDataLink.h"
#include "registry/roles/U_Entidade2_Funcionario.h"

namespace {

// A static table of tabs and check boxes drives the building of this page: CriaPermissoes walks
// it, creates one tab per entry and one bound box per row, and records each box in
// caixasPermissao. Tabs recognised by name also get radio groups or a panel below their boxes, and
// click handlers are attached once all tabs exist. Clicks may write dependent columns while the
// record is being edited, whereas ModosSeguemCaixas and AplicaRegrasPermissoes only show, hide,
// enable or disable controls from the current ticks. The controls must therefore be created before
// either of those two runs.
struct Permissao {
  // The key passed to Caixa. The rules further down repeat these names as literals, so a renamed
  // control must be renamed there too, or its rule is skipped by regra or its lookup result is
  // dereferenced without a box behind it.
  const char* controle;
  // Need not be unique: DBCheckBox49 and DBCheckBox51 are both bound to VERIFICA_ESTOQUE, so they
  // are two views of one stored value.
  const char* coluna;
  const char* titulo;
  const char* marcado;    // the stored text of a ticked box ("" = 1)
  const char* desmarcado;  // of an unticked one ("" = 0)
};
// One tab. The order of the entries is the order in which the tabs are created, and the number of
// boxes decides how far down the extra groups of that tab start.
struct Pagina {
  // Compared as text in CriaPermissoes to choose the extra controls of a tab. Changing it in the
  // table alone would leave those controls uncreated, although the click rules and
  // ModosSeguemCaixas use them without a test.
  const char* nome;
  const char* titulo;
  // Position matters: the first half, rounded up, fills the left column from top to bottom and the
  // rest fills the right one, so inserting a row shifts the boxes after it.
  std::vector<Permissao> caixas;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// and the text pointers in it stay valid for handlers that run long after the form was built.
const std::vector<Pagina>& Paginas() {
  static const std::vector<Pagina> paginas = {
    {"tbsVendas", "Vendas", {
        {"DBCheckBox14", "VISUALIZAR_REGIOES", "Visualizar todas as Regiões de venda", "", ""},
        {"DBCheckBox3", "LIBERAR_VENDA", "Permite Liberar Venda", "", ""},
        {"DBCheckBox4", "LIBERAR_DESCONTO", "Permite Liberar Desconto", "", ""},
        {"dbCbVisuTodosPedidos", "VISUALIZAR_PEDIDOS", "Permite Visualizar Pedidos de todas Regiões de Venda", "", ""},
        {"DBCheckBox9", "ALTERAR_PEDIDOS", "Permite Alterar os Pedidos enviados para a Expedição", "", ""},
        {"DBCheckBox17", "DESBLOQUEIO_TABELA_PRECO", "Permite Desbloquear Tabela Preço", "", ""},
        {"DBCheckBox28", "CANCELAR_PEDIDO", "Permite Cancelar Pedidos/Notas", "", ""},
        {"DBCheckBox34", "ALTERAR_REGIAO_VENDA", "Permite Alterar Região de Venda", "", ""},
        {"DBCheckBox36", "OBSERVACAO_SIGILOSA", "Permite ver Observação de Sigilo no Pedido", "", ""},
        {"DBCheckBox38", "PERMITE_VISUALIZAR_COMISSAO", "Permite Visualizar Comissão", "", ""},
        {"DBCheckBox39", "VISUALIZA_FRETE_PEDIDO", "Permite Visualizar Tipo Frete Pedido", "", ""},
        {"DBCheckBox41", "VISUALIZA_PERC_LIMITE_PEDIDO", "Permite Visualizar Percentual do Limite do Pedido", "", ""},
        {"cbAlteraPedidoAprovado", "ALTERA_PEDIDO_APROVADO", "Permite Alterar Pedido Aprovado", "", ""},
        {"DBCheckBox85", "PERMITE_DESATIVAR_VALIDACAO", "Permitir Desativar Validação da Ordem Venda", "", ""},
        {"dbCbVisuPedidosUsuario", "VISUALIZA_PEDIDOS_USUARIO", "Visualizar Pedidos somente do Usuário", "", ""},
        {"DBCheckBox92", "LIBERA_PEDIDO_SEM_SINTEGRA", "Permitir Liberar Pedidos Sem Consulta de Sintegra ", "", ""},
        {"DBCheckBox107", "PERMITE_INCLUIR_AGENTE", "Permite Alterar / Incluir Agentes de Vendas nos Clientes", "", ""},
        {"DBCheckBox108", "PERMITE_CLIENTE_DEV_ROMANEIO", "Permite incluir Cliente Inadimplente na montagem de Romaneio", "", ""},
        {"cbLiberarCarregamentoDivergente", "LIBERA_CARREGAMENTO_DIVERGENTE", "Permite Liberar Carregamento com Peso Divergente", "", ""},
        {"ckbPermiteLiberarCargaCarregamento", "PERMITE_LIBERAR_CARGA_EXP", "Permite Liberar Carregamento com Carga Superior a Capacidade do Veículo", "", ""},
        {"chkLiberarPrecosForaFaixaLiberacao", "PERMITE_PREC_FORA_FX_LIBERACAO", "Permite Liberar Preços Fora da Faixa de Liberação (Sujeito a Aprovação do Pedido)", "", ""},
        {"chkPermiteLiberarPrecoVenda", "PERMITE_LIBERAR_PRECO_VENDA", "Permite Liberar Preço de Venda", "", ""},
        {"ckbPermiteReabrirPedido", "PERMITE_REABRIR_PEDIDO", "Permite Reabrir Pedido", "", ""},
        {"ckbPermiteGerarRomaneioPedido", "PERMITE_GERAR_ROM_TELA_PEDIDO", "Permite gerar Romaneio através das telas de Digitação de Pedido", "", ""},
        {"chkPermiteDesativarCotaFaturamento", "PERMITE_DESATIVAR_COTA", "Permite Desativar Cota de Faturamento", "", ""},
        {"DBCheckBox49", "VERIFICA_ESTOQUE", "Validar Disponibilidade de Estoque na Digitação do Pedido", "", ""},
        {"DBCheckBox51", "VERIFICA_ESTOQUE", "Validar Disponibilidade de Estoque na Digitação do Pedido", "", ""},
    }},
    {"tbsFinanceiro", "Financeiro", {
        {"DBCheckBox2", "VISUALIZAR_TITULO_PAGAR", "Visualizar Todos Títulos a Pagar", "", ""},
        {"DBCheckBox15", "VISUALIZAR_TITULO_RECEBER", "Visualizar Todos Títulos a Receber", "", ""},
        {"DBCheckBox16", "ALTERAR_TITULO", "Alterar Títulos", "", ""},
        {"DBCheckBox5", "ALTERAR_PARAMETRO_FINANCEIRO", "Alterar Parâmetros Financeiros", "", ""},
        {"DBCheckBox11", "APROVACAO_PAGAMENTO", "Permite aprovar Títulos a Pagar", "", ""},
        {"DBCheckBox18", "LIBERA_TITULO_APROVACAO", "Cancelar Visto e Aprovação de Títulos a Pagar, Instruções e Movimentos Bancários ", "", ""},
        {"DBCheckBox31", "LIBERAR_BLOQUEIOS", "Permite Liberar Bloqueios", "", ""},
        {"DBCheckBox35", "ALTERAR_MOVIMENTO_BANCARIO", "Permite Alterar Vencimento de Movimentação Bancária de Pagamentos", "", ""},
        {"DBCheckBox27", "ALTERAR_DATA_BASE_LIQUIDACAO", "Permite Alterar Data Base na Liquidação de Títulos", "", ""},
        {"DBCheckBox37", "ALTERAR_DISTRIBUICAO", "Permite Alterar Distribuição em Títulos Vistados e Aprovados", "", ""},
        {"DBCheckBox64", "PERMITE_DESFAZER_REMESSA_BANC", "Permite Desfazer Remessa Bancária", "", ""},
        {"DBCheckBox96", "PERMITE_EXCLUIR_INSTRUCOES", "Permite Excluir Instruções de Títulos a Receber", "", ""},
        {"DBCheckBox97", "PERMITE_EXCLUIR_OCORRENCIA", "Permite Excluir Ocorrências de Títulos a Pagar", "", ""},
        {"DBCheckBox98", "PERMITE_EXCLUIR_DISTRIB_FIN", "Permite Alterar / Excluir Distribuição Financeira de Títulos a Pagar", "", ""},
        {"DBCheckBox103", "PERMITE_ALTERAR_CONTA_BANCARIO", "Permite Alterar Conta Contábil/Objeto Custo de Movimentação Bancária", "", ""},
        {"DBCheckBox13", "CANCELAR_LIQUIDACAO", "Permite Cancelar Liquidação/Devolução Títulos e Cheques", "", ""},
        {"DBCheckBox1", "AJUSTAR_LIMITE_CLIENTE", "Permite Alterar Parâmetros Crédito/Bloqueio", "", ""},
        {"chkPermiteAjustarCreditoCongelado", "PERM_AJUSTAR_LIMITE_CONGELADO", "Permite Ajustar Limite de Crédito Congelado", "", ""},
        {"DBCheckBox22", "PERMITE_BLOQ_MANUAL_CLIENTE", "Permite Bloquear/Desbloquear Clientes Manualmente", "", ""},
    }},
    {"tbsEstoque", "Estoque", {
        {"DBCheckBox7", "LIBERAR_EXPEDICAO", "Liberar Expedição", "", ""},
        {"DBCheckBox12", "EXCLUIR_REQUISICAO", "Excluir Requisições Atendidas", "", ""},
        {"DBCheckBox26", "PERMITE_EXPEDICAO_MANUAL", "Permite Expedição Manual", "", ""},
        {"DBCheckBox29", "VISUALIZA_PESO_CONTA_CORRENTE", "Permite Visualizar o Peso do Conta Corrente Produto", "", ""},
        {"DBCheckBox30", "PERMITE_ALTERAR_CONTA_CORRENTE", "Permite Alteração no Conta Corrente Produto", "", ""},
        {"DBCheckBox32", "VISUALIZA_CRITERIO_EXPEDICAO", "Visualiza Critério Expedição", "", ""},
        {"DBCheckBox33", "ALTERAR_EMPENHO_SOLICIT_COMPRA", "Permite Alterar Empenho na Solicitação Compra", "", ""},
        {"DBCheckBox88", "PERMITE_PRORROGAR_ENTR_VENC", "Permite Prorrogar Entrega / Vencimento de Ordens de Compra já Aprovadas", "", ""},
        {"cbPermiteAlterarContaContabil", "PERMITE_ALTERAR_REQUISICAO", "Permite Alterar Conta Contábil/Objeto Custo de Requisições Atendidas", "", ""},
        {"chk_ReqTodosProdutos", "REQ_TODOS_PROD_ALMOXARIFADO", "Permite Requisitar Todos  os  Produtos de um Almoxarifado numa Única Operação", "", ""},
        {"chkEstornoExpedicao", "PERMITE_ESTORNO_EXPEDICAO", "Permite Efetuar Estorno na Expedição", "", ""},
        {"ckbPermiteReabrirRequisicaoProduto", "PERMITE_REABRIR_REQ_PRODUTO", "Permite Reabrir Requisição de Produtos", "", ""},
        {"DBCHK_PermiteEstornarFechamento", "PERMITE_ESTORNO_FECH_EXPEDICAO", "Permitir Estornar Fechamento da Expedição", "", ""},
        {"DBCHK_PermiteCodigoBarrasManual", "CODBAR_MANUAL_EXPEDICAO", "Permite Código Barras Manual - Expedição", "", ""},
        {"DBCheckBoxCodBarManualDevFisica", "CODBAR_MANUAL_DEV_FISICA", "Permite Código Barras Manual - Recepção Física de Devolução", "", ""},
        {"cbLiberarRequisicoesBloqueadasPoErroLeituraCodBar", "LIBERAR_REQUISICAO_BLOQUEADA", "Liberar requisições bloqueadas por erro de Leitura de Código de Barras na Saída de Materiais", "", ""},
    }},
    {"tbsProducao", "Produção", {
        {"DBCheckBox19", "IMPRIMIR_ETIQUETA_DESOSSA", "Imprimir Etiqueta Desossa ", "", ""},
        {"DBCheckBox20", "IMPRIMIR_ETIQUETA_MIUDOS", "Imprimir Etiqueta Miúdos ", "", ""},
        {"DBCheckBox21", "IMPRIMIR_ETIQUETA_TENDAL", "Imprimir Etiqueta Tendal", "", ""},
        {"DBCheckBox42", "UTILIZA_PESO_PADRAO", "Utiliza Peso Padrão", "", ""},
        {"DBCheckBox44", "ENCERRAR_ORDEM_PRODUCAO", "Permite Encerrrar Ordem Produção", "", ""},
        {"DBCheckBox47", "PERMITE_ALTERAR_TARA_PRODUTO", "Permite Alterar Taras dos Produtos no Cadastro", "", ""},
        {"DBCheckBox54", "PERMITE_PESAGEM_DESOSSA_MANUAL", "Permite Pesagem Desossa Manual", "", ""},
        {"DBCheckBox63", "IMPRIMIR_ETIQUETA_EMBUTIDOS", "Imprimir Etiqueta Embutidos", "", ""},
        {"DBCheckBox66", "PERMITE_PESAGEM_QUARTEIO_MAN", "Permite Pesagem Quarteio Manual", "", ""},
        {"DBCheckBox69", "IMPRIMIR_ETIQ_INDUSTRIALIZADO", "Imprimir Etiqueta Industrializados", "", ""},
        {"DBCheckBox70", "PERMITIR_PESAGEM_DESOSSA_AUT", "Permitir Pesagem Desossa Automática", "", ""},
        {"DBCheckBox77", "PERMITE_REIMPRESSAO_ETIQUETAS", "Permite Reimpressão de Etiquetas", "", ""},
        {"DBCheckBox8", "PERMITE_IMP_ETQ_MAN_BRINCO", "Permite Imprimir Etiquetas no Consulta Rastreabilidade ", "", ""},
        {"DBCheckBox100", "PESAGEM_DESOSSA_LEITOR", "Leitor/Balança", "", ""},
        {"DBCheckBox101", "PESAGEM_DESOSSA_MANUAL", "Manual", "", ""},
        {"DBCheckBox105", "PESAGEM_PRODUTO_MANUAL", "Permite Pesagem Produto Manual", "", ""},
        {"DBCheckBox109", "PERMITE_ALTERAR_DATA_IMPRESSA", "Permite Alterar Data Impressão Etiqueta", "", ""},
        {"DBCheckBox110", "PERMITE_ALTERAR_LOTE_IMP_EQTA", "Permite Alterar Lote Impressão Etiqueta", "", ""},
        {"DBCheckBox111", "SOLICITA_SENHA_ALTERA_LOTE", "Solicita Senha na Alteração do Lote Impressão Etiqueta", "", ""},
        {"cbxPermite2Via", "PERMITE_IMPRESSAO_2_VIA", "Permite Impressão 2a via Etiquetas", "", ""},
        {"DBCheckBox115", "PERMITE_MONTAR_PALLET_MISTO", "Permite Montar Pallet Misto", "", ""},
        {"ckbPermiteDigitacaoManualCracha", "PERMITE_DIGIT_MANUAL_CRACHA", "Permite digitação manual de Crachá na Classificação Final Abate", "", ""},
        {"DBCheckBox116", "PERMITE_ENDERECAMENTO_MANUAL", "Permite digitação manual da caixa na Tela de Endereçamento de Caixa", "", ""},
        {"chkPermiteReorganizarSeq", "PERMITE_REORGANIZAR_SEQ_ABATE", "Permite Reorganizar / Desfazer Sequência de Abate na Consulta de Rastreabilidade", "", ""},
    }},
    {"TabSheet1", "Patrimônio", {
        {"DBCheckBox79", "VISUALIZA_BENS_PATRIMONIAIS", "Visualiza Bens ", "", ""},
        {"DBCheckBox80", "VISUALIZA_BENS_EQUIPAMENTOS", "Visualiza Equipamentos", "", ""},
        {"DBCheckBox81", "VISUALIZA_BENS_VEICULOS", "Visualiza Veículos", "", ""},
    }},
    {"TabSheet9", "Folha Pagamento", {
        {"DBCheckBox86", "PERMITE_CANCELAR_CALCULO_RH", "Permite Cancelar Cálculos Folha Pagamento", "", ""},
    }},
    {"TSNFe", "NFe", {
        {"DBCBPermiteAlterarParametrosNFe", "PERMITE_ALTERAR_PARAMETROS_NFE", "Permite Alterar Parâmetros NFe", "", ""},
        {"DBCBPermiteOperacoesEmissor", "PERMITE_OPERACAO_EMISSOR_NFE", "Permite Operacões Emissor Nfe", "", ""},
        {"DBCheckBoxVisualizarDocumentosAntesImprimir", "MODO_EMISSAO_DOCUMENTO_EDOC", "Visualizar Documentos Antes de Imprimir", "V", "I"},
        {"DBCheckBox10", "ALTERAR_NOTA_SAIDA", "Alterar Notas Saída", "", ""},
        {"DBCheckBox73", "ALTERAR_VALOR_NOTA", "Alterar Valores de Notas", "", ""},
    }},
    {"TabSheet11", "CTe", {
        {"DBCBCTePermitirFaturar", "CTE_PERMITIR_FATURAR", "Permite Faturar CTe", "", ""},
    }},
    {"tbsOutros", "Matéria-Prima", {
        {"DBCheckBox6", "PERMISSAO_ORDEM_COMPRA_GADO", "Permite Visualizar Lote Abate na Ordem de Compra", "", ""},
        {"DBCheckBox25", "LIBERAR_ACERTO", "Liberar Acerto", "", ""},
        {"DBCheckBox40", "IMPRIMIR_PESAGEM_CARCACA", "Imprimir Pesagem de Carcaça", "", ""},
        {"DBCheckBox46", "PERMITE_LIBERAR_PES_CARCACA", "Permite Liberar Pesagem Carcaça", "", ""},
        {"DBCheckBox60", "VISUALIZA_RASTREABILIDADE", "Permite Consultar Dados da Rastreabilidade", "", ""},
        {"DBCheckBox74", "PERMITE_ALTERAR_PRECOS_LOTE", "Permite alterar Preços do Lote", "", ""},
        {"DBCheckBox75", "PERMITE_ACOMPANHAR_PESO_ABATE", "Permite Acompanhar peso Abate", "", ""},
        {"DBCheckBox84", "PERMITE_BLOQUEAR_PROPRIEDADE", "Permite Bloquear / Desbloquear Propriedade Rural", "", ""},
        {"DBCheckBox87", "ALTERAR_PROGRAMA_BONUS", "Permite Alterar Bônus Fidelidade/Qualidade", "", ""},
        {"DBCheckBox94", "PERMITE_PESOMANUAL_RECEBIMENTO", "Permite Pesagem Manual no Recebimento de Animais", "", ""},
        {"DBCheckBox95", "PERMITE_RECEPCIONAR_ESPECIE", "Permite Recepcionar Espécie não Negociada na Ordem de Compra", "", ""},
        {"DBCheckBox102", "ALTERAR_VALOR_NEGOCIADO", "Permite Alterar Preço e Prazo Negociado na Ordem de Compra de Animais", "", ""},
        {"DBCheckBox112", "CANCELAR_ORDEM_COMPRA_GADO", "Permite Cancelar Ordem Compra de Animais", "", ""},
        {"cbAlteraTabDescontoGado", "ALTERA_TAB_DESCONTO_GADO", "Permite alterar Tabela de Desconto Negociada na Compra de Animais", "", ""},
        {"DBCheckBox114", "PERMITE_BAIXA_CARCACA_MANUAL", "Permite dar Baixa Manualmente nas Carcaças que não Foram Pesadas no Quarteio", "", ""},
        {"chkPermiteDesfFrete", "PERMITE_DESFAZER_FRETE_GADO", "Permite Desfazer Fechamento de Frete de Compra de Matéria-Prima", "", ""},
        {"DBCheckBoxAlterarKMNegociado", "PERMITE_ALTERAR_KM_NEGOCIADO", "Permite Alterar KM Negociado no Fechamento de Frete", "", ""},
        {"dbcbPermiteDesativarPistolaSerial", "PERMITE_DESATIVAR_PISTOLA_AUT", "Permite Desativar Pistola Serial para Tipificação de Carcaças", "", ""},
        {"ckbPermiteEncerrarLoteAcompanhamentoPesagemAbate", "PERMITE_ENCER_LOTE_ACOMP_ABATE", "Permite Encerrar Lote no acompanhamento da Pesagem Abate", "", ""},
        {"DBCheckBox119", "PERMITE_PESAGEM_FETO_MANUAL", "Permite Registrar ou Excluir Pesagem de Feto Manualmente", "", ""},
    }},
    {"TabSheet10", "Outros", {
        {"DBCheckBox23", "PESO_MANUAL", "Permite pesagem manual na Recepção de Produtos", "", ""},
        {"DBCheckBox106", "OBRIGA_NUMERO_CAIXA_RECEPCAO", "Obrigatório digitação do número da caixa", "", ""},
        {"DBCheckBox24", "ALTERAR_LANCAMENTO_CONTABIL", "Alterar Lançamentos Contábeis", "", ""},
        {"DBCheckBox43", "IMPRIME_RECEPCAO_PRODUTO", "Imprime Recepção de Produtos", "", ""},
        {"DBCheckBox45", "LIBERAR_REQUISICAO_EPI", "Requisitar Materiais que não atingiram a Durabilidade", "", ""},
        {"DBCheckBox50", "ENCERRAR_ITEM_EXPEDICAO", "Permite Encerrar Item na Expedição Produtos", "", ""},
        {"DBCheckBox71", "PERMITIR_PESAGEM_RECEPCAO_AUT", "Permitir Pesagem Automática na Recepção de Produtos", "", ""},
        {"DBCheckBox72", "PERMITE_ESTORNAR_RECEPCAO", "Permite Estornar Pesagem/Leitura na Recepção de Produtos ", "", ""},
        {"DBCheckBox113", "PERMITE_EFETIVAR_PRE_CAD_ENTID", "Permite Efetivar Pré Cadastro de Entidade", "", ""},
        {"dbckPermiteAjusteTolerancia", "PERMITE_AJUSTE_TOLERANCIA", "Permite efetuar ajustes no Fechamento da Recepção de Devolução para valores acima da tolerância", "", ""},
        {"ckbPermiteEncerrarRomaneioExpedicao", "PERMITE_ENCERRAR_ROMANEIO_EXP", "Permite Encerrar Romaneio na Expedição Produtos", "", ""},
        {"chkQtdeGanchosRomaneio", "PERMITE_INF_QTDE_GANCHOS_ROMAN", "Permite Informar Quantidade de Ganchos no Romaneio", "", ""},
        {"chkQtdePalletsRomaneio", "PERMITE_INF_QTDE_PALLET_ROMAN", "Permite Informar Quantidade de Pallet no Romaneio", "", ""},
        {"DBCheckBox117", "PERMITE_BLOQUEAR_ENTIDADE", "Permite Inativar Entidade", "", ""},
        {"DBCheckBox118", "PERMITE_DESBLOQUEAR_ENTIDADE", "Permite Ativar Entidade", "", ""},
        {"DBCheckBox48", "PERMITE_DESFAZER_DEV_PEDIDO", "Permite Desfazer Devolução", "", ""},
        {"DBCheckBox78", "PERMITE_FECHAMENTO_FRETE_VENDA", "Permite Fechamento Frete Vendas", "", ""},
        {"DBCheckBox82", "PERMITE_ALTERAR_TABELA_PAUTA", "Permite Alterar Tabela de Pauta", "", ""},
        {"DBCheckBox83", "ALTERAR_VALOR_DEV_NF_SAIDA", "Permitir Alterar Valores Devolução Notas Saída", "", ""},
        {"ckbPermiteAlterarRomaneioIntegrado", "PERMITE_ALTERAR_ROM_INTEGRADO", "Permite alterar Romaneio já Integrado", "", ""},
        {"chkEditarSeguro", "PERMITE_ALTERAR_DADOS_SEGURO", "Permite Editar Dados do Seguro no Cadastro de Transportadora", "", ""},
    }},
  };
  return paginas;
}

}  // namespace

// Meant to run once per form: it creates the controls with new and appends to caixasPermissao
// without clearing it, so a second run would register each box twice. Everything is placed inside
// tbsPermissoes, which has to exist already. The work goes in two passes, first tabs with their
// controls, then the click rules, because a rule may need controls from the finished tabs.
void TF_Entidade2_Funcionario::CriaPermissoes() {
  PageControl2 = new ui::PageControl(this, "PageControl2", tbsPermissoes);
  PageControl2->SetAlign(ui::Align::Client);
  // Builds a radio group bound to one column. Items and values pair up by position, so with
  // "Visto", "Aprovação" and "V", "A" the second button stands for a stored "A". Both lists must
  // have the same length and order.
  auto grupo = [this](QWidget* pai, const char* nome, const char* campo, std::vector<std::string> itens,
                      std::vector<std::string> valores, int x, int y, int w, int h) {
    auto* r = new ui::DBRadioGroup(this, nome, pai);
    r->SetItems(itens);
    r->Values = std::move(valores);
    // One column per value puts the buttons in a single row, which is why four-choice groups are
    // given 420 of width and two-choice groups 240.
    r->SetColumns(static_cast<int>(r->Values.size()));
    r->SetBounds(x, y, w, h);
    r->SetField(ui::BindField(&dsFuncionario, campo));
    return r;
  };
  for (const Pagina& p : Paginas()) {
    auto* aba = new ui::TabSheet(this, p.nome, PageControl2);
    aba->SetCaption(p.titulo);
    // This tab is also kept in a member so that it can be reached outside the loop; the other tabs
    // are held only by the local variable here.
    if (std::string(p.nome) == "TabSheet9") TabSheet9 = aba;
    // Two columns of boxes; the groups go below them.
    const int porColuna = static_cast<int>((p.caixas.size() + 1) / 2);
    int i = 0;
    for (const Permissao& c : p.caixas) {
      auto* k = new ui::DBCheckBox(this, c.controle, aba);
      k->SetCaption(c.titulo);
      // The control's own stored values are replaced only where the table supplies a text.
      // DBCheckBoxVisualizarDocumentosAntesImprimir does so, storing "V" when ticked and "I" when
      // not; the other boxes keep the numeric convention.
      if (*c.marcado) k->ValueChecked = c.marcado;
      if (*c.desmarcado) k->ValueUnchecked = c.desmarcado;
      // Division gives the column and the remainder gives the row. The sales tab has 27 boxes, so
      // porColuna is (27 + 1) / 2 = 14: box 13 lands in column 0, row 13, and box 14 starts column
      // 1 at row 0.
      const int col = i / std::max(porColuna, 1), lin = i % std::max(porColuna, 1);
      // Rows are 20 apart and columns 500 apart, so box 14 of the sales tab is placed at x 508, y
      // 8. A row height changed here must also be changed in the computation of abaixo, or the
      // groups would overlap the boxes.
      k->SetBounds(8 + col * 500, 8 + lin * 20, 496, 18);
      k->SetField(ui::BindField(&dsFuncionario, c.coluna));
      // Keeps the column beside the control pointer. The dependent-box rules later search this
      // list by pointer to learn which column to reset, so a box left out of it would be disabled
      // but never cleared.
      caixasPermissao.push_back({c.controle, c.coluna, k});
      ++i;
    }
    // First free height under the left column, which is never shorter than the right one. With 14
    // rows it is 16 + 280 = 296, while the last box ends at 8 + 13 * 20 + 18 = 286.
    const int abaixo = 16 + porColuna * 20;
    const std::string nome = p.nome;
    if (nome == "tbsVendas") {
      Label83 = new ui::Label(this, "Label83", aba, "Alterar Comissão", {8, abaixo, 120, 14});
      cxDBRadioGroup3 = grupo(aba, "cxDBRadioGroup3", "MODO_ALTERACAO_COMISSAO", {"Para Cima", "Para Baixo", "Ambos"},
                              {"0", "1", "2"}, 8, abaixo + 16, 300, 56);
      // This group and RB_Aprova_Pedido_AGR share the column APROVACAO_PEDIDO, the stored values 0
      // to 3 and the same rectangle. They are two wordings of one choice: a stored "2" reads
      // "Comercial" here and "2º Aprovação" in the other, so their value lists have to stay
      // aligned.
      RB_Aprova_Pedido = grupo(aba, "RB_Aprova_Pedido", "APROVACAO_PEDIDO", {"Não", "Financeiro", "Comercial", "Ambas"},
                               {"0", "1", "2", "3"}, 320, abaixo + 16, 420, 56);
      RB_Aprova_Pedido->SetCaption("Aprovação Pedido");
      RB_Aprova_Pedido_AGR = grupo(aba, "RB_Aprova_Pedido_AGR", "APROVACAO_PEDIDO",
                                   {"Não", "1º Aprovação", "2º Aprovação", "3º Aprovação"}, {"0", "1", "2", "3"}, 320,
                                   abaixo + 16, 420, 56);
      RB_Aprova_Pedido_AGR->SetCaption("Aprovação Pedido");
    } else if (nome == "tbsFinanceiro") {
      Label3 = new ui::Label(this, "Label3", aba, "Modo", {8, abaixo, 60, 14});
      // Visibility follows DBCheckBox11 through ModosSeguemCaixas, together with Label3. The click
      // rule of that box relies on "V" being one of the values offered here.
      DezeziDBRadioGroup1 = grupo(aba, "DezeziDBRadioGroup1", "APROVACAO_MODO", {"Visto", "Aprovação"}, {"V", "A"}, 8,
                                  abaixo + 16, 240, 56);
      Label7 = new ui::Label(this, "Label7", aba, "Modo", {260, abaixo, 60, 14});
      // Note that the stored letter is not always the initial of the caption: "Fiscal" is stored
      // as "I" because "F" is taken by "Financeiro". It is shown together with Label7 while
      // DBCheckBox31 is ticked.
      DezeziDBRadioGroup4 = grupo(aba, "DezeziDBRadioGroup4", "LIBERACAO_MODO", {"Contábil", "Estoque", "Financeiro", "Fiscal"},
                                  {"C", "E", "F", "I"}, 260, abaixo + 16, 420, 56);
    } else if (nome == "TabSheet10") {
      // An ordinary check box, bound to no column here and absent from caixasPermissao, so Caixa
      // is not used to reach it. Its handler is attached after the loop, which depends on this
      // branch having run.
      CheckBox1 = new ui::CheckBox(this, "CheckBox1", aba);
      CheckBox1->SetCaption("Pagamento Orçamento");
      CheckBox1->SetBounds(8, abaixo, 200, 18);
      Label4 = new ui::Label(this, "Label4", aba, "Modo", {220, abaixo, 60, 14});
      DezeziDBRadioGroup2 = grupo(aba, "DezeziDBRadioGroup2", "APROVACAO_ORCAMENTO", {"Visto", "Aprovação"}, {"V", "A"}, 220,
                                  abaixo + 16, 240, 56);
      // Starts hidden because the box above decides whether a budget mode applies;
      // ModosSeguemCaixas then sets its visibility, along with that of Label4, from CheckBox1.
      DezeziDBRadioGroup2->SetVisible(false);
    } else if (nome == "tbsProducao") {
      pnlLeitorBalanca = new ui::Panel(this, "pnlLeitorBalanca", aba);
      pnlLeitorBalanca->SetBounds(8, abaixo, 300, 44);
      auto* forma = new ui::Label(this, "lbFormaEntrada", pnlLeitorBalanca, "Forma de Entrada", {4, 2, 200, 14});
      (void)forma;
      // The entry-mode boxes live in the panel shown only while manual deboning weighing is allowed.
      for (const char* n : {"DBCheckBox100", "DBCheckBox101"})
        if (auto* k = Caixa(n)) {
          // Only the parent changes; the field binding and the entry in caixasPermissao remain.
          // The positions are now relative to the panel, and the two boxes leave their places in
          // the tab's right column, rows 1 and 2, empty.
          k->setParent(pnlLeitorBalanca);
          k->SetBounds(std::string(n) == "DBCheckBox100" ? 4 : 150, 20, 140, 18);
          // Qt hides a widget when it is given a new parent, so without this call the box would
          // stay invisible even while the panel is shown.
          k->show();
        }
    }
  }
  // Attaches a click rule to a box and does nothing if the box is not found. The handler is
  // assigned, not added, so a second rule for the same box would replace the first; each master
  // below has exactly one. The function is captured by value because it must outlive
  // CriaPermissoes.
  auto regra = [this](const char* mestre, std::function<void()> f) {
    if (auto* k = Caixa(mestre)) k->OnClick = [f](ui::Component*) { f(); };
  };
  // Ticking the approval box while the stored mode is "N", which matches neither button of the
  // group just shown, selects "V" as a starting choice. A mode already set to "V" or "A" is kept,
  // and nothing is written outside editing.
  regra("DBCheckBox11", [this] {
    ModosSeguemCaixas();
    if (Caixa("DBCheckBox11")->Checked() && Editando() && F("APROVACAO_MODO").AsString() == "N")
      F("APROVACAO_MODO").SetAsString("V");
  });
  // Same pattern for the release mode: a stored "N" becomes "C", the first of the four choices,
  // and a mode chosen earlier survives unticking and ticking again.
  regra("DBCheckBox31", [this] {
    ModosSeguemCaixas();
    if (Caixa("DBCheckBox31")->Checked() && Editando() && F("LIBERACAO_MODO").AsString() == "N")
      F("LIBERACAO_MODO").SetAsString("C");
  });
  // Works the other way round from the two rules above: unticking resets the commission mode to 2,
  // "Ambos", just as its group disappears. Ticking writes nothing, so the group then comes up with
  // the value already stored.
  regra("DBCheckBox38", [this] {
    ModosSeguemCaixas();
    if (!Caixa("DBCheckBox38")->Checked() && Editando()) F("MODO_ALTERACAO_COMISSAO").SetAsInteger(2);
  });
  // Ticking this box changes no bound field, so the handler itself calls Edita and enables B_Grava
  // when the query is open. With the query closed, only the visibility of the group is updated.
  CheckBox1->OnClick = [this](ui::Component*) {
    if (qryFuncionario.Active()) {
      Edita();
      B_Grava->SetEnabled(true);
    }
    ModosSeguemCaixas();
  };
  // master → dependent: enabled only while the master is ticked; a click of the master unticks it
  for (auto [mestre, dependente, sempre] : {std::tuple{"DBCheckBox98", "DBCheckBox37", true},
                                             std::tuple{"DBCheckBox23", "DBCheckBox106", true},
                                             std::tuple{"DBCheckBox110", "DBCheckBox111", false},
                                             std::tuple{"DBCheckBox1", "chkPermiteAjustarCreditoCongelado", false}}) {
    // Before C++20 a lambda cannot capture structured bindings, so the three parts are copied into
    // ordinary variables, which the handler then holds by value.
    const std::string m = mestre, d = dependente;
    // True clears the dependent on either kind of click, false only when the master is unticked.
    // Ticking DBCheckBox98 thus sets ALTERAR_DISTRIBUICAO to 0 even if it held 1, whereas ticking
    // DBCheckBox110 leaves SOLICITA_SENHA_ALTERA_LOTE as it was.
    const bool todoClique = sempre;
    regra(mestre, [this, m, d, todoClique] {
      auto* dep = Caixa(d.c_str());
      const bool marcado = Caixa(m.c_str())->Checked();
      // The enabled state follows the master on every click, but the column is written only while
      // editing, so a click outside editing does not alter the record.
      dep->SetEnabled(marcado);
      if ((todoClique || !marcado) && Editando()) {
        // The value goes to the field rather than to the control. The column is found by comparing
        // control pointers, so the pairs above need to name only the boxes.
        for (const auto& c : caixasPermissao)
          if (c.caixa == dep) F(c.coluna).SetAsInteger(0);
      }
    });
  }
  // Behaves like the pairs marked false above, with the column written out: unticking disables the
  // dependent box and stores 0, ticking merely enables it and leaves its value for the user to
  // set.
  regra("chkPermiteLiberarPrecoVenda", [this] {
    const bool marcado = Caixa("chkPermiteLiberarPrecoVenda")->Checked();
    Caixa("chkLiberarPrecosForaFaixaLiberacao")->SetEnabled(marcado);
    if (!marcado && Editando()) F("PERMITE_PREC_FORA_FX_LIBERACAO").SetAsInteger(0);
  });
  // Hides or shows both entry-mode boxes at once through their panel. Their columns are not
  // cleared, so the former choice reappears when manual weighing is ticked again.
  regra("DBCheckBox54", [this] { pnlLeitorBalanca->SetVisible(Caixa("DBCheckBox54")->Checked()); });
}

// Shows each mode group, with its label, exactly while its box is ticked. It writes no field, so
// it can run while a record is merely displayed. The boxes and groups are used without null tests,
// hence CriaPermissoes must have finished.
void TF_Entidade2_Funcionario::ModosSeguemCaixas() {
  auto segue = [](ui::DBCheckBox* k, std::initializer_list<ui::Control*> cs) {
    for (ui::Control* c : cs) c->SetVisible(k->Checked());
  };
  segue(Caixa("DBCheckBox11"), {Label3, DezeziDBRadioGroup1});
  segue(Caixa("DBCheckBox31"), {Label7, DezeziDBRadioGroup4});
  segue(Caixa("DBCheckBox38"), {Label83, cxDBRadioGroup3});
  // CheckBox1 is a different type from the bound boxes, so it cannot go through the lambda above
  // and its two controls are set directly.
  Label4->SetVisible(CheckBox1->Checked());
  DezeziDBRadioGroup2->SetVisible(CheckBox1->Checked());
}

// Brings enabled states and visibility into line with the current ticks without any click and
// without clearing dependents, so stored values stay untouched. The argument is ignored. The pairs
// repeat those of the click rules in CriaPermissoes; a new dependency has to be added in both
// places, or the two would disagree about when a box is available.
void TF_Entidade2_Funcionario::AplicaRegrasPermissoes(bool) {
  Caixa("DBCheckBox37")->SetEnabled(Caixa("DBCheckBox98")->Checked());
  Caixa("DBCheckBox106")->SetEnabled(Caixa("DBCheckBox23")->Checked());
  Caixa("DBCheckBox111")->SetEnabled(Caixa("DBCheckBox110")->Checked());
  Caixa("chkPermiteAjustarCreditoCongelado")->SetEnabled(Caixa("DBCheckBox1")->Checked());
  Caixa("chkLiberarPrecosForaFaixaLiberacao")->SetEnabled(Caixa("chkPermiteLiberarPrecoVenda")->Checked());
  // Repeats the click rule of DBCheckBox54, so the panel also matches a tick that came from the
  // record and not from the user.
  pnlLeitorBalanca->SetVisible(Caixa("DBCheckBox54")->Checked());
  ModosSeguemCaixas();
}

// Lets the database compose the caption from the current company's export layout. A null layout
// counts as 0, and codes other than 1, 2 and 3 add no suffix; layout 1 gives "Permite alterar
// Romaneio já Integrado no Roteirizador". The text reflects the company at the time of the call.
void TF_Entidade2_Funcionario::AtualizaDescricaoRomaneioIntegrado() {
  const db::Value d = DataModule_Library->Database1.Session().QueryValue(
      "SELECT 'Permite alterar Romaneio já Integrado' || DECODE(NVL(P.LAYOUT_EXPORTACAO_DADOS, 0), 1, ' no Roteirizador',"
      " 2, ' no Roteirizador Visilog', 3, ' no Pathfind', '') descricao_parametro FROM TALVO_VEN.PARAMETROS P"
      " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
      {{"CODIGO_EMPRESA", db::Value(EmpresaAtual())}});
  // The expression starts with fixed text, so a row that is found cannot yield null in it. On a
  // null result the caption taken from the table in Paginas remains.
  if (!d.IsNull()) Caixa("ckbPermiteAlterarRomaneioIntegrado")->SetCaption(d.AsString());
}
