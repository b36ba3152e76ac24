#pragma once

#include "model/entity/address_info.h"
#include "model/entity/company_info.h"
#include "model/entity/id_card_info.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class CompanyCreateModel;
class CreateCompanyController;
class FileSingleUploadController;
class FileSingleUploadWidget;
class NoStateRoundCheckBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;

// The application form for a new law firm or mediation organisation: five
// photo slots whose uploads are read by the service's recognition, ten
// fields, the service areas, the choice of the super administrator and
// "创建". The fields are updated in place, never rebuilt, so typed text,
// focus and photos survive notifications and resizes.
class MainInfoWidget final : public QWidget
{
    Q_OBJECT
public:
    enum Slot { license, corporateFront, corporateBack, adminFront, adminBack, slotCount };
    enum Field {
        licenseNumber,
        companyName,
        companyNickName,
        corporateName,
        corporatePhone,
        corporateIdCardNumber,
        corporateIdCardValidity,
        adminIdCardNumber,
        adminIdCardValidity,
        fieldCount
    };
    static constexpr int kCellWidth = 260;

    // prefill: an earlier application of this kind, or none.
    MainInfoWidget(CompanyType companyType, std::optional<CompanyInfo> prefill, CreateCompanyController *controller,
        CompanyCreateModel *model, QWidget *parent = nullptr);
    ~MainInfoWidget() override;

    QLineEdit *field(Field which) const { return m_fields.at(size_t(which)); }
    QPlainTextEdit *areaField() const { return m_areas; }
    FileSingleUploadController *slotController(Slot which) const { return m_slots.at(size_t(which)); }
    FileSingleUploadWidget *slotWidget(Slot which) const { return m_slotWidgets.at(size_t(which)); }
    NoStateRoundCheckBox *corporateBox() const { return m_corporateBox; }
    NoStateRoundCheckBox *creatorBox() const { return m_creatorBox; }
    bool selectedCurrentCreator() const { return m_selectedCurrentCreator; }
    // Whether the super administrator's photos and fields are on show.
    bool adminBlockShown() const;
    int columns() const { return m_columns; }
    // True while any of the ten texts is not empty.
    bool isEditing() const;

    // The checks in order; the first failure's message, or none.
    std::optional<QString> validate() const;
    [[nodiscard]] QCoro::Task<void> submit();
    [[nodiscard]] QCoro::Task<void> selectAddress();
    // What a finished upload in a slot starts (the service reads the photo).
    void onUploaded(Slot slot, const FileUploadInfo &file);

    static bool isWellFormedIdNumber(const QString &text);
    static bool isChineseName(const QString &text);
    static bool isMobileNumber(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildFieldCell(Field which, QWidget *parent);
    void prefillFrom(const CompanyInfo &record);
    void designate(bool currentCreator);
    void updateDesignation();
    bool stillHolds(Slot slot, const QString &fileId, int generation) const;
    void placeGrids();
    void updateSlotName(Slot slot);
    [[nodiscard]] QCoro::Task<void> recognise(Slot slot, QString fileId, int generation);
    [[nodiscard]] QCoro::Task<void> pickValidity(Field which);

    CompanyType m_companyType;
    std::optional<CompanyInfo> m_prefill;
    CreateCompanyController *m_controller;
    QPointer<CompanyCreateModel> m_model;
    std::array<FileSingleUploadController *, slotCount> m_slots {};
    std::array<FileSingleUploadWidget *, slotCount> m_slotWidgets {};
    std::array<int, slotCount> m_generation {};
    std::array<QLineEdit *, fieldCount> m_fields {};
    std::array<QWidget *, fieldCount> m_fieldCells {};
    QPlainTextEdit *m_areas = nullptr;
    NoStateRoundCheckBox *m_corporateBox = nullptr;
    NoStateRoundCheckBox *m_creatorBox = nullptr;
    QWidget *m_adminBlock = nullptr;
    QGridLayout *m_mainPhotos = nullptr;
    QGridLayout *m_mainFields = nullptr;
    QGridLayout *m_adminPhotos = nullptr;
    QGridLayout *m_adminFields = nullptr;
    int m_columns = 0;
    bool m_selectedCurrentCreator = true;
    std::optional<IDCardInfo> m_corporateCard;
    // None until the area selector answered in this form.
    std::optional<QList<AddressInfo>> m_chosenAreas;
};
